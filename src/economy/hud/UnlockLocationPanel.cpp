// The location unlock panel: price or required level, the buy and close buttons.
#include "economy/hud/UnlockLocationPanel.h"

#include "core/DoubleConverter.h"
#include "economy/ContinentComponent.h"
#include "economy/Purchases.h"
#include "passages/BuyPassageController.h"
#include "passages/PassageComponent.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/text.h"
#include "transport/ActivePassageComponent.h"

#include <array>

#include <fmt/format.h>

namespace {
// Binds one passage at a time to the panel and keeps its buy button in step with the balance. Show
// stores the passage, subscribes to its continent's money and calls Check, which redraws the
// label, tint and button; each later money change calls Check again. A buy click goes through
// Purchases and, on success, raises the bought event and hides the panel. Hide and OnDisable both
// drop the button and money subscriptions.
constexpr const char* TAG = "UnlockLocationPanel";
// PriceText returns a reference, so the case without a label needs a string that outlives the
// call.
const std::string EMPTY;
} // namespace

// The flag makes a repeated call with the same value do nothing, so Show can run twice without
// adding the handlers twice.
void UnlockLocationPanel::Listen(bool on) {
    if (on == _listening) return;
    _listening = on;
    if (on) {
        if (_parts.buyPassageButton != nullptr)
            _parts.buyPassageButton->onClick.Add(this, "buy", [this] { OnBuyClicked(); });
        if (_parts.closeButton != nullptr)
            _parts.closeButton->onClick.Add(this, "close", [this] { OnCloseClicked(); });
        return;
    }
    if (_parts.buyPassageButton != nullptr) _parts.buyPassageButton->onClick.Remove(this, "buy");
    if (_parts.closeButton != nullptr) _parts.closeButton->onClick.Remove(this, "close");
}

// Moves the money subscription: the old continent is released before the new one is stored, so at
// most one is followed. Null only unsubscribes, and an old continent that no longer exists is
// skipped.
void UnlockLocationPanel::FollowMoney(ContinentComponent* continent) {
    if (ContinentComponent* old = _continentComponent.Get())
        old->ContinentDataController().OnMoneyAmountChanged.Remove(
            this, &UnlockLocationPanel::OnMoneyAmountChanged);
    _continentComponent = continent;
    if (continent != nullptr)
        continent->ContinentDataController().OnMoneyAmountChanged.Add(
            this, &UnlockLocationPanel::OnMoneyAmountChanged);
}

// May be called for another passage without a Hide in between. A null passage, or one without a
// runtime component, still opens the panel, but Check then leaves the buy button disabled.
void UnlockLocationPanel::Show(ActivePassageComponent* passage) {
    FollowMoney(nullptr);
    Listen(true);
    if (_parts.rootObject != nullptr && !_parts.rootObject->activeSelf())
        _parts.rootObject->SetActive(true);
    _passageToBuy = passage;
    PassageComponent* runtime = passage != nullptr ? passage->GetPassageComponent() : nullptr;
    // The authored icon when the sprite sheet has it; the layout's own icon otherwise.
    if (runtime != nullptr && _parts.iconImage != nullptr) {
        const std::string& icon = runtime->PassageSettings()._icon;
        if (!icon.empty() && platform::ui::SpriteAtlas::Has(icon)) _parts.iconImage->sprite = icon;
    }
    FollowMoney(runtime != nullptr ? runtime->Continent() : nullptr);
    // Needs the continent that FollowMoney has just stored, and must precede the log line, which
    // prints the label text written here.
    Check();
    if (passage != nullptr)
        platform::Log::Infof(TAG, "offering {}: {}", passage->PassageId(), PriceText());
    OnActiveChanged.Raise(true);
}

// The event is raised even if the root was already inactive, so listeners have to accept repeats.
void UnlockLocationPanel::Hide() {
    Listen(false);
    _passageToBuy.Reset();
    if (_parts.rootObject != nullptr && _parts.rootObject->activeSelf())
        _parts.rootObject->SetActive(false);
    FollowMoney(nullptr);
    OnActiveChanged.Raise(false);
}

// Unlike Hide, this keeps _passageToBuy and raises no event.
void UnlockLocationPanel::OnDisable() {
    Listen(false);
    FollowMoney(nullptr);
}

void UnlockLocationPanel::OnMoneyAmountChanged(const double&) {
    Check();
}

void UnlockLocationPanel::Check() {
    // Disabled first, so each early return and the locked branch leave it unclickable; only an
    // unlocked, affordable passage enables it again.
    if (_parts.buyPassageButton != nullptr) _parts.buyPassageButton->SetInteractable(false);
    ActivePassageComponent* passage = _passageToBuy.Get();
    PassageComponent* runtime = passage != nullptr ? passage->GetPassageComponent() : nullptr;
    ContinentComponent* continent = _continentComponent.Get();
    if (runtime == nullptr || continent == nullptr) return;
    const PassageSettings& settings = runtime->PassageSettings();
    auto tint = [this](bool enough) {
        if (_parts.buyButtonImage == nullptr) return;
        const std::string& sprite =
            enough ? _parts.enoughMoneyButtonSprite : _parts.notEnoughMoneyButtonSprite;
        // An empty sprite name keeps the current sprite, and the colour alone then shows the
        // state.
        if (!sprite.empty()) _parts.buyButtonImage->sprite = sprite;
        _parts.buyButtonImage->color =
            enough ? _parts.enoughMoneyColor : _parts.notEnoughMoneyColor;
    };
    if (settings.CheckIsUnlock(continent->ConditionView())) {
        const double price = settings.Price();
        // A balance exactly equal to the price is enough.
        const bool enough = price <= continent->ContinentDataController().Money();
        if (_parts.priceLabel != nullptr) {
            // Re-checked on every money change while shown: formatted in place.
            std::array<char, DoubleConverter::MAX_TEXT + 2> text{'$', ' '};
            // The buffer already starts with the dollar sign and a space, so the number goes in
            // from offset 2. If it takes 4 characters, the label gets 6.
            const std::size_t n = DoubleConverter::FormatDoubleTo(text.data() + 2, text.size() - 2,
                                                                  price, 100, false);
            _parts.priceLabel->SetText(std::string_view(text.data(), n + 2));
        }
        tint(enough);
        if (_parts.buyPassageButton != nullptr) _parts.buyPassageButton->SetInteractable(enough);
        return;
    }
    const int level = settings.LevelToUnlock();
    // With a required level of 0 or less there is no level to name, so the label keeps its earlier
    // text.
    if (level > 0 && _parts.priceLabel != nullptr) {
        std::array<char, 24> text{};
        // format_to_n adds no terminator, so the length is taken from end.out: level 12 gives
        // "LEVEL 12", 8 characters.
        const auto end = fmt::format_to_n(text.data(), text.size(), "LEVEL {}", level);
        _parts.priceLabel->SetText(std::string_view(text.data(), end.out - text.data()));
    }
    tint(false);
}

void UnlockLocationPanel::OnBuyClicked() {
    ActivePassageComponent* passage = _passageToBuy.Get();
    PassageComponent* runtime = passage != nullptr ? passage->GetPassageComponent() : nullptr;
    if (runtime == nullptr) return;
    // The button is unclickable while locked or short; a click that gets through anyway must
    // still respect the unlock conditions, which the purchase path checks.
    if (!Purchases::BuyPassage(*runtime)) {
        platform::Log::Warningf(TAG, "{} could not be bought", passage->PassageId());
        return;
    }
    platform::Log::Infof(TAG, "bought {}", passage->PassageId());
    // Raised before Hide, which resets _passageToBuy, so PassageToBuy still returns the bought
    // passage when the listeners are called.
    BuyPassageController::OnPassageBought.Raise(passage);
    Hide();
}

// Only announces the click; the panel stays visible until Hide is called.
void UnlockLocationPanel::OnCloseClicked() {
    OnClosed.Raise();
}

// Also false when the root itself is active but one of its parents is not.
bool UnlockLocationPanel::IsShown() const {
    return _parts.rootObject != nullptr && _parts.rootObject->activeInHierarchy();
}

const std::string& UnlockLocationPanel::PriceText() const {
    return _parts.priceLabel != nullptr ? _parts.priceLabel->text() : EMPTY;
}

bool UnlockLocationPanel::IsBuyClickable() const {
    return _parts.buyPassageButton != nullptr && _parts.buyPassageButton->interactable();
}
