// The booster offer panels, the accept button's video request and the collect animation.
#include "boosters/hud/BoosterPanels.h"

#include "boosters/BoosterCollect.h"
#include "boosters/BoosterSettings.h"
#include "boosters/ContinentBoostersController.h"
#include "core/DoubleConverter.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/ADSPlaceIds.h"
#include "services/AdvertisingManager.h"
#include "ui/UI.h"

#include <fmt/format.h>

namespace Booster {
namespace {
constexpr const char* TAG = "Boosters";

void SetText(platform::ui::Text* label, std::string_view text) {
    if (label != nullptr) label->SetText(text);
}

void OpenMain() {
    if (auto* ui = Modules::UI::UI::Instance()) ui->Open(Modules::UI::PanelIds::Main);
}

void SetAlpha(platform::ui::Image* image, float alpha) {
    if (image != nullptr) image->color.a = alpha;
}
} // namespace

// Takes a Ref and checks it here because this runs from the video callback, by which time the
// continent may have been destroyed.
bool GrantBooster(platform::Ref<ContinentComponent> continent, BoosterType type) {
    ContinentComponent* c = continent.Get();
    if (c == nullptr || c->BoostersController() == nullptr) {
        platform::Log::Infof(TAG, "{} booster dropped: its continent is gone",
                             platform::EnumName(type));
        return false;
    }
    platform::Log::Infof(TAG, "booster accepted {}", platform::EnumName(type));
    c->BoostersController()->ActivateBooster(type);
    // Collect1 is left out because its panel still has the collect animation to play; that routine
    // opens the main panel itself at its end.
    if (type != BoosterType::Collect1) OpenMain();
    return true;
}

// --- accept button -----------------------------------------------------------------------------

void BoosterPanelAcceptButton::Awake() {
    if (_button != nullptr) _button->onClick.Add(this, &BoosterPanelAcceptButton::Accept);
}

void BoosterPanelAcceptButton::OnDestroy() {
    if (_button != nullptr) _button->onClick.Remove(this, &BoosterPanelAcceptButton::Accept);
}

void BoosterPanelAcceptButton::Accept() {
    // Stays null until a panel's SetData fills it in, so a click before that does nothing.
    if (_boosterSettings == nullptr) return;
    auto* ads = QuaveloAdvertising::AdvertisingManager::Instance();
    ContinentComponent* continent = ContinentsController::CurrentContinent();
    if (ads == nullptr || continent == nullptr) {
        platform::Log::Errorf(TAG, "booster offer accepted with no {}",
                              ads == nullptr ? "advertising manager" : "current continent");
        return;
    }
    // Copied now, since the callback may run after the panel has been given other settings.
    const BoosterType type = _boosterSettings->Type();
    // The continent is fixed at the click: the booster goes to it even if another one is current
    // when the video ends. The weak references let the callback notice that the continent or this
    // button is gone.
    platform::Ref<ContinentComponent> target(continent);
    platform::Ref<BoosterPanelAcceptButton> self(this);
    ads->ShowRewardedVideo(
        [target, type, self] {
            GrantBooster(target, type);
            if (BoosterPanelAcceptButton* button = self.Get()) button->OnAccepted.Raise();
        },
        QuaveloAdvertising::ADSPlaceIds::BOOSTER_ACTIVATION);
}

BoosterPanelAcceptButton* BoosterPanelBase::AcceptButton() {
    // The search repeats on each call until it succeeds; after that the found button is reused.
    if (_acceptButton == nullptr)
        _acceptButton = gameObject().GetComponentInChildren<BoosterPanelAcceptButton>(true);
    return _acceptButton;
}

// --- income and autotap ------------------------------------------------------------------------

BoosterIncomePanel::BoosterIncomePanel(platform::ui::Text* valueLabel,
                                       platform::ui::Text* durationLabel,
                                       BoosterPanelAcceptButton* acceptButton)
    : BoosterPanelBase(static_cast<int>(Modules::UI::PanelIds::BoosterIncomePanel), durationLabel,
                       acceptButton),
      _valueLabel(valueLabel) {}

void BoosterIncomePanel::SetData(const Modules::UI::IDataProvider& dataProvider) {
    // The provider hands over the base settings type, so the cast gives null both for missing
    // settings and for those of another booster kind.
    _incomeSettings =
        dynamic_cast<const BoosterIncomeSettings*>(dataProvider.GetData<const BoosterSettings*>());
    if (_incomeSettings == nullptr) {
        platform::Log::Error(TAG, "income panel opened without income settings");
        return;
    }
    SetText(_valueLabel, fmt::format("{}x", _incomeSettings->_incomeCoeff));
    // Fractions are kept: 90 s shows as "1.5 min".
    SetText(_durationLabel, fmt::format("{} min", _incomeSettings->_activeTimeDurationSec / 60.0f));
    // The call also fills _acceptButton, which is why the member can be used directly afterwards.
    if (AcceptButton() != nullptr) _acceptButton->_boosterSettings = _incomeSettings;
}

BoosterAutotapPanel::BoosterAutotapPanel(platform::ui::Text* durationLabel,
                                         BoosterPanelAcceptButton* acceptButton)
    : BoosterPanelBase(static_cast<int>(Modules::UI::PanelIds::BoosterAutotapPanel), durationLabel,
                       acceptButton) {}

void BoosterAutotapPanel::SetData(const Modules::UI::IDataProvider& dataProvider) {
    _boosterAutoTapSettings =
        dynamic_cast<const BoosterAutoTapSettings*>(dataProvider.GetData<const BoosterSettings*>());
    if (_boosterAutoTapSettings == nullptr) {
        platform::Log::Error(TAG, "autotap panel opened without autotap settings");
        return;
    }
    // Whole minutes only, unlike the income panel: 90 s shows as "1 min".
    SetText(
        _durationLabel,
        fmt::format("{} min",
                    static_cast<int>(_boosterAutoTapSettings->_activeTimeDurationSeconds / 60.0f)));
    if (AcceptButton() != nullptr) _acceptButton->_boosterSettings = _boosterAutoTapSettings;
}

// --- collect -------------------------------------------------------------------------------------

BoosterTimePanel::BoosterTimePanel(const Parts& parts)
    : BoosterPanelBase(static_cast<int>(Modules::UI::PanelIds::BoosterTimePanel), nullptr,
                       parts.acceptButton),
      _parts(parts) {
    // The latest panel built becomes the current one, and the static hook lets BoosterCollect
    // reach it without holding a panel.
    gCurrent = this;
    BoosterCollect::OpenTimePanel = &BoosterTimePanel::OpenCurrent;
}

void BoosterTimePanel::OnDestroy() {
    // If a newer panel has already taken over, the older one must leave both the pointer and the
    // hook alone.
    if (gCurrent != this) return;
    gCurrent = nullptr;
    BoosterCollect::OpenTimePanel = nullptr;
}

// On false the credit has not been called and will not be, so the caller has to pay it itself.
bool BoosterTimePanel::OpenCurrent(double income, std::function<void()> credit) {
    return gCurrent != nullptr && gCurrent->Open(income, std::move(credit));
}

void BoosterTimePanel::SetData(const Modules::UI::IDataProvider& dataProvider) {
    _boosterCollectSettings =
        dynamic_cast<const BoosterCollectSettings*>(dataProvider.GetData<const BoosterSettings*>());
    if (_boosterCollectSettings == nullptr) {
        platform::Log::Error(TAG, "collect panel opened without collect settings");
        return;
    }
    SetText(_parts.timeLabel, fmt::format("{} min", _boosterCollectSettings->_forwardTimeMinutes));
    if (AcceptButton() != nullptr) _acceptButton->_boosterSettings = _boosterCollectSettings;
}

// Puts the panel back to its state before the animation. The stored action is dropped without
// being called, so an unpaid credit must already have gone through HideInternal.
void BoosterTimePanel::OnEnable() {
    _isBusy = false;
    if (_parts.flash != nullptr) _parts.flash->gameObject().SetActive(false);
    if (_parts.rootObject != nullptr) _parts.rootObject->SetActive(true);
    if (_parts.fadeObject != nullptr) _parts.fadeObject->SetActive(true);
    if (_parts.moneyLabel != nullptr) _parts.moneyLabel->gameObject().SetActive(false);
    _action = nullptr;
    _collect = false;
}

bool BoosterTimePanel::Open(double money, std::function<void()> onComplete) {
    // Busy or not on screen: the caller pays at once, so a granted video is never lost.
    if (_isBusy || !gameObject().activeInHierarchy()) return false;
    // Refuses further collects until HideInternal or OnEnable clears it, so a second income cannot
    // overwrite the action still waiting.
    _isBusy = true;
    _action = std::move(onComplete);
    StartRoutine(Animation(money));
    return true;
}

void BoosterTimePanel::Pay() {
    if (!_action) return;
    // Moved out and cleared before the call, so a Pay reached from inside the action finds nothing
    // and the credit runs once. The explicit null is needed because a moved-from std::function is
    // not guaranteed to be empty.
    std::function<void()> action = std::move(_action);
    _action = nullptr;
    action();
}

void BoosterTimePanel::HideInternal() {
    // Hidden before the payment step: pay now (the routine stops with the panel).
    if (!_collect) Pay();
    _isBusy = false;
}

// The fixed waits and fades add up to about 3.4 s (0.5 + 1.5 + 0.2 + 1.0 + 0.2), then
// _delayBeforeShowLabel passes before the payment. Hiding the panel earlier pays through
// HideInternal instead.
platform::Routine BoosterTimePanel::Animation(double money) {
    co_await platform::WaitSeconds(0.5f);
    // The chest opens.
    co_await platform::WaitSeconds(1.5f);
    if (_parts.flash != nullptr) _parts.flash->gameObject().SetActive(true);
    for (float t = 0.0f; t < 0.2f; t += platform::Time::deltaTime()) {
        SetAlpha(_parts.flash, t / 0.2f);
        co_await platform::NextFrame{};
    }
    // The loop ends before reaching full alpha: with 0.06 s frames it sets 0, 0.3, 0.6 and 0.9,
    // then stops at t = 0.24. This sets the exact end value.
    SetAlpha(_parts.flash, 1.0f);
    // Swapped out while the flash is at full alpha, so the contents are already gone when it
    // fades.
    if (_parts.rootObject != nullptr) _parts.rootObject->SetActive(false);
    if (_parts.fadeObject != nullptr) _parts.fadeObject->SetActive(false);
    co_await platform::WaitSeconds(1.0f);
    for (float t = 0.0f; t < 0.2f; t += platform::Time::deltaTime()) {
        SetAlpha(_parts.flash, 1.0f - t / 0.2f);
        co_await platform::NextFrame{};
    }
    SetAlpha(_parts.flash, 0.0f);
    co_await platform::WaitSeconds(_delayBeforeShowLabel);
    if (_parts.moneyLabel != nullptr) {
        _parts.moneyLabel->gameObject().SetActive(true);
        // Display only: what is credited is decided by the stored action, not by this number.
        _parts.moneyLabel->SetText("+ $" + DoubleConverter::FormatDouble(money, 100));
    }
    Pay();
    // From here on HideInternal no longer pays. If the panel is hidden from within Pay, before
    // this is set, the action is already cleared and nothing is paid twice.
    _collect = true;
    co_await platform::WaitSeconds(_delayBeforeClose);
    OpenMain();
}

} // namespace Booster
