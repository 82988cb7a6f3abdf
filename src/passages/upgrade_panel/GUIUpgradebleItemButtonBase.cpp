// Binding, the enable-time money subscription and the guarded charge of the item buttons.
#include "passages/upgrade_panel/GUIUpgradebleItemButtonBase.h"

#include "core/DoubleConverter.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "economy/Purchases.h"
#include "passages/IUpgradebleController.h"
#include "passages/upgrade_panel/GUIUpgradebleItem.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/UI.h"
#include "ui/UiAnimator.h"

#include <array>
#include <cstring>

// Carries the binding, money and click plumbing that the buy and evolve faces share. Bind stores
// the controller, and ListenMoney records the continent it subscribes to, which Continent() then
// prefers for both the balance check and the charge. A balance change reaches a face's
// OnMoneyChanged only after LiveController has confirmed the binding. Taps travel from the hooked
// button to the derived OnClick, and a step paid with money goes on to Purchase.
void GUIUpgradebleItemButtonBase::Bind(IUpgradebleController* controller) {
    _upgradeble = controller;
    if (isActiveAndEnabled()) ListenMoney();
}

void GUIUpgradebleItemButtonBase::OnEnable() {
    // An enable before the first binding has nothing to follow; Bind subscribes later if the
    // button is enabled by then.
    if (_upgradeble == nullptr) return;
    ListenMoney();
    // The balance may have moved while the button was hidden.
    if (LiveController() != nullptr) OnMoneyChanged();
}

void GUIUpgradebleItemButtonBase::HookClick(platform::ui::Button* button) {
    // Dropping the earlier hook first means hooking the same button again still gives one OnClick
    // per tap.
    UnhookClick();
    _hooked = button;
    if (_hooked != nullptr) _hooked->onClick.Add(this, &GUIUpgradebleItemButtonBase::OnHookedClick);
}

void GUIUpgradebleItemButtonBase::UnhookClick() {
    if (_hooked != nullptr)
        _hooked->onClick.Remove(this, &GUIUpgradebleItemButtonBase::OnHookedClick);
    _hooked = nullptr;
}

void GUIUpgradebleItemButtonBase::OnDisable() {
    StopListeningMoney();
}

void GUIUpgradebleItemButtonBase::OnDestroy() {
    StopListeningMoney();
}

void GUIUpgradebleItemButtonBase::ListenMoney() {
    StopListeningMoney();
    if (!WantsMoney()) return;
    ContinentComponent* continent = ContinentsController::CurrentContinent();
    // Stored even when null, so an earlier continent does not linger as the one Continent()
    // returns.
    _continentComponent = continent;
    if (continent == nullptr) return;
    continent->ContinentDataController().OnMoneyAmountChanged.Add(
        this, &GUIUpgradebleItemButtonBase::OnMoneyAmountChanged);
    _listening = true;
}

// May run twice in a row, from OnDisable and then OnDestroy: the lowered flag turns the second
// call into a no-op.
void GUIUpgradebleItemButtonBase::StopListeningMoney() {
    if (_listening) {
        if (ContinentComponent* old = _continentComponent.Get())
            old->ContinentDataController().OnMoneyAmountChanged.Remove(
                this, &GUIUpgradebleItemButtonBase::OnMoneyAmountChanged);
    }
    _listening = false;
}

// The amount passed in is ignored; a face that needs the balance reads it again through Money().
void GUIUpgradebleItemButtonBase::OnMoneyAmountChanged(const double&) {
    if (LiveController() != nullptr) OnMoneyChanged();
}

void GUIUpgradebleItemButtonBase::SetShown(bool on) {
    if (gameObject().activeSelf() != on) gameObject().SetActive(on);
}

IUpgradebleController* GUIUpgradebleItemButtonBase::LiveController() const {
    if (_upgradeble == nullptr) return nullptr;
    // When the owning runtime has gone, the item's Controller() is null, which differs from the
    // stored pointer, so the button goes dead without reading through it. A button with no item
    // above it relies on its own binding alone.
    if (const GUIUpgradebleItem* item = GUIUpgradebleItem::Of(gameObject()))
        if (item->Controller() != _upgradeble) return nullptr;
    return _upgradeble;
}

// With level 3 shown, level 3 current and a cap of 5 the step passes. Once the level is 4, a
// second tap on the old face fails until the item is redrawn.
bool GUIUpgradebleItemButtonBase::CanTakeStep(const IUpgradebleController& controller,
                                              int shownLevel) {
    // An old save can sit above a cap that content has since lowered: that is the cap too.
    return controller.CurrentLevel() == shownLevel &&
           controller.CurrentLevel() < controller.MaxLevel();
}

ContinentComponent* GUIUpgradebleItemButtonBase::Continent() const {
    if (ContinentComponent* c = _continentComponent.Get()) return c;
    return ContinentsController::CurrentContinent();
}

double GUIUpgradebleItemButtonBase::Money() const {
    ContinentComponent* c = Continent();
    return c == nullptr ? 0.0 : c->ContinentDataController().Money();
}

int GUIUpgradebleItemButtonBase::ContinentLevel() const {
    ContinentComponent* c = Continent();
    return c == nullptr ? 0 : c->Record().Level;
}

bool GUIUpgradebleItemButtonBase::Purchase(IUpgradebleController& controller,
                                           Purchases::ItemFace face, double shownPrice,
                                           const std::function<void()>& beforeLevel) {
    ContinentComponent* c = Continent();
    if (c == nullptr) return false;
    // Compared before the attempt, so it describes the price the tap met. A refusal at an
    // unchanged price, such as too little money, redraws nothing.
    const bool stale = Purchases::ItemStepPrice(controller, face) != shownPrice;
    if (Purchases::TakeItemStep(*c, controller, face, shownPrice, beforeLevel)) return true;
    if (stale) RefreshParentItem();
    return false;
}

void GUIUpgradebleItemButtonBase::RefreshParentItem() {
    if (GUIUpgradebleItem* item = GUIUpgradebleItem::Of(gameObject())) item->OnDataUpdated();
}

void GUIUpgradebleItemButtonBase::WritePrice(platform::ui::Text* label, double price) {
    if (label == nullptr) return;
    std::array<char, 128> buffer{};
    buffer[0] = '$';
    // The dollar sign holds slot 0, so the formatter starts at slot 1 with one byte less, and the
    // label's length is 1 + n.
    const std::size_t n =
        DoubleConverter::FormatDoubleTo(buffer.data() + 1, buffer.size() - 1, price, 100.0, false);
    label->SetText(std::string_view(buffer.data(), 1 + n));
}

void GUIUpgradebleItemButtonBase::WriteNumber(platform::ui::Text* label, std::string_view prefix,
                                              int value) {
    if (label == nullptr) return;
    std::array<char, 64> buffer{};
    std::memcpy(buffer.data(), prefix.data(), prefix.size());
    char* end = buffer.data() + prefix.size();
    // Widened before negating, because the lowest int has no positive counterpart in int.
    long long v = value;
    if (v < 0) {
        *end++ = '-';
        v = -v;
    }
    char digits[24];
    int n = 0;
    // Digits come out lowest first and are copied back in reverse: 305 is stored as 5, 0, 3 and
    // written as 305. Testing at the end lets 0 still produce one digit.
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    while (n > 0) *end++ = digits[--n];
    label->SetText(std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())));
}

void GUIUpgradebleItemButtonBase::Bounce(UiAnimator* animator) {
    // The evolve face disables its animator while its step cannot be paid, and the trigger is then
    // dropped.
    if (animator != nullptr && animator->isActiveAndEnabled()) animator->SetTrigger(BOUNCE_TRIGGER);
}

void GUIUpgradebleItemButtonBase::OpenMain() {
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) ui->Open(Modules::UI::PanelIds::Main);
}
