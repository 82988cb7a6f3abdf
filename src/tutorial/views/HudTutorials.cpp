// The HUD's tutorials.
#include "tutorial/views/HudTutorials.h"

#include "core/GameEvents.h"
#include "core/PrefsWriteThrough.h"
#include "core/Saves.h"
#include "economy/ContinentSettings.h"
#include "economy/ContinentsController.h"
#include "economy/hud/LvlUpPopupScreen.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "tutorial/TutorialEvents.h"
#include "tutorial/views/TutorialPointer.h"

namespace Quavelo {
namespace {
// Null is accepted and does nothing, so callers can pass a node that may not exist. SetActive is
// called only on a real change, so repeated calls with the same state, as Refresh makes when money
// changes, do not activate the object again.
void SetShown(platform::GameObject* o, bool shown) {
    if (o != nullptr && o->activeSelf() != shown) o->SetActive(shown);
}
} // namespace

// --- ButtonUpgradeTutorial -----------------------------------------------------------------

ButtonUpgradeTutorial::ButtonUpgradeTutorial(platform::GameObject* buttonsParent, std::string hint)
    : HintTutorial(TutorialID::ButtonUpgrade, std::move(hint)), _buttonsParent(buttonsParent) {}

// Subscribing comes before the buttons are shown, because showing them announces their visibility
// and OnVisibility has to hear it. On a re-enable while pending, that announcement brings the hand
// up at once, without the delay Action uses.
void ButtonUpgradeTutorial::OnEnable() {
    if (!_listening) {
        TutorialEvents::OnUpgradeButton.Add(this, &ButtonUpgradeTutorial::OnUpgradeButton);
        TutorialEvents::OnChangeUpgradeButtonsVisibility.Add(this,
                                                             &ButtonUpgradeTutorial::OnVisibility);
        _listening = true;
    }
    EnsureHand();
    // A completed tutorial leaves them as they are (skipped progress has no unlock key).
    if (!IsCompleted()) {
        const bool pending = IsPending();
        // Until the tutorial is pending the buttons stay hidden; Action reveals them when its turn
        // comes.
        SetShown(_buttonsParent, pending);
        if (!pending && _animation.Get() != nullptr) _animation->Show(false);
    }
    TutorialComponent::OnEnable();
}

// The flag pairs each removal with an earlier Add, so a repeated disable removes nothing twice.
// The routine is stopped too, or a delay still running could show the hand on a disabled tutorial.
void ButtonUpgradeTutorial::OnDisable() {
    if (_listening) {
        TutorialEvents::OnUpgradeButton.Remove(this, &ButtonUpgradeTutorial::OnUpgradeButton);
        TutorialEvents::OnChangeUpgradeButtonsVisibility.Remove(
            this, &ButtonUpgradeTutorial::OnVisibility);
        _listening = false;
    }
    _routine.StopAndHide(*this, _animation.Get());
    TutorialComponent::OnDisable();
}

void ButtonUpgradeTutorial::Action() {
    SetShown(_buttonsParent, true);
    // Showing the buttons announces them, which shows the hand; it still waits its delay.
    if (_animation.Get() != nullptr) _animation->Show(false);
    _routine.Restart(*this, _delay, _animation.Get());
}

// While pending, the hand follows the buttons both ways: it goes when they are hidden and returns
// when they are shown. Before the start and after completion the event is ignored.
void ButtonUpgradeTutorial::OnVisibility(const bool& visible) {
    if (IsPending() && _animation.Get() != nullptr) _animation->Show(visible);
}

// Only completion is checked, not pending, so an upgrade made before the tutorial's turn also
// completes it.
void ButtonUpgradeTutorial::OnUpgradeButton() {
    if (IsCompleted()) return;
    _routine.StopAndHide(*this, _animation.Get());
    TutorialCompleted();
}

// --- UpgradeBoatTutorial -------------------------------------------------------------------

void UpgradeBoatTutorial::OnEnable() {
    if (!_listening) {
        TutorialEvents::OnUpgradeButton.Add(this, &UpgradeBoatTutorial::OnUpgradeButton);
        _listening = true;
    }
    EnsureHand();
    // Re-enabled while pending, the hand is back immediately; not yet started, it is hidden. A
    // completed tutorial leaves the hand untouched.
    if (!IsCompleted() && _animation.Get() != nullptr) _animation->Show(IsPending());
    TutorialComponent::OnEnable();
}

void UpgradeBoatTutorial::OnDisable() {
    if (_listening) {
        TutorialEvents::OnUpgradeButton.Remove(this, &UpgradeBoatTutorial::OnUpgradeButton);
        _listening = false;
    }
    _routine.StopAndHide(*this, _animation.Get());
    TutorialComponent::OnDisable();
}

// There is no buttons parent to reveal here, so the delayed hand is the whole action.
void UpgradeBoatTutorial::Action() {
    _routine.Restart(*this, _delay, _animation.Get());
}

// As in ButtonUpgradeTutorial, an upgrade completes this even if it comes before the tutorial is
// pending.
void UpgradeBoatTutorial::OnUpgradeButton() {
    if (IsCompleted()) return;
    _routine.StopAndHide(*this, _animation.Get());
    TutorialCompleted();
}

// --- UnlockGlobalMapButtonTutorial ---------------------------------------------------------

UnlockGlobalMapButtonTutorial::UnlockGlobalMapButtonTutorial(platform::ui::Button* button,
                                                             std::string continentId,
                                                             std::string hint)
    : HintTutorial(TutorialID::UnlockGlobalMapButton, std::move(hint)),
      _button(button),
      _continentId(std::move(continentId)) {}

void UnlockGlobalMapButtonTutorial::OnEnable() {
    EnsureHiddenHand();
    if (!_listening) {
        GlobalInfo::OnWorldMoneyChanged.Add(this, &UnlockGlobalMapButtonTutorial::OnMoneyChanged);
        // The listener is a lambda, so the text key is what identifies it; OnDisable must pass the
        // same key to remove it.
        if (_button != nullptr) _button->onClick.Add(this, "unlock map", [this] { Click(); });
        _listening = true;
    }
    TutorialComponent::OnEnable();
}

void UnlockGlobalMapButtonTutorial::OnDisable() {
    if (_listening) {
        GlobalInfo::OnWorldMoneyChanged.Remove(this,
                                               &UnlockGlobalMapButtonTutorial::OnMoneyChanged);
        if (_button != nullptr) _button->onClick.Remove(this, "unlock map");
        _listening = false;
    }
    _routine.StopAndHide(*this, _animation.Get());
    TutorialComponent::OnDisable();
}

// The price is looked up on each call, not stored, so the comparison in Refresh uses the current
// value.
double UnlockGlobalMapButtonTutorial::Threshold() const {
    return TutorialWorld::ContinentPrice(_continentId);
}

void UnlockGlobalMapButtonTutorial::Action() {
    if (Modules::Saves::Saves::IsWorldMapAvailable().Value() > 0) {
        // The map is open already (a restart between the click and the completion).
        TutorialCompleted();
        return;
    }
    Refresh();
}

// Money can change many times during one delay. Without the IsRunning test each change would
// restart the wait: with a 1 s delay and income every 0.5 s the hand would never appear. Once the
// hand is shown, further changes are ignored as well, so a later drop in money does not hide the
// button from here.
void UnlockGlobalMapButtonTutorial::OnMoneyChanged(const double&) {
    if (IsPending() && !_routine.IsRunning(*this) &&
        (_animation.Get() == nullptr || !_animation->IsShown()))
        Refresh();
}

void UnlockGlobalMapButtonTutorial::Refresh() {
    if (!IsPending()) return;
    platform::GameObject* button = _button != nullptr ? &_button->gameObject() : nullptr;
    // The price itself is enough: at a price of 1000, money of 1000 shows the button and starts
    // the hand's delay, while 999 hides both.
    if (TutorialWorld::Money() >= Threshold()) {
        SetShown(button, true);
        _routine.Restart(*this, _delay, _animation.Get());
    } else {
        SetShown(button, false);
        _routine.StopAndHide(*this, _animation.Get());
    }
}

// The hand is stopped first, then the map is opened and the tutorial completed. A second click
// after completion returns early and writes nothing.
void UnlockGlobalMapButtonTutorial::Click() {
    if (IsCompleted()) return;
    _routine.StopAndHide(*this, _animation.Get());
    // The batch lives until the function returns, so it spans both the map flag and the
    // completion.
    Modules::Saves::PrefsFlushBatch batch;
    // The flag is set before completion. If the game stops between the two, Action finds the map
    // open on the next start and completes then; the reverse order could leave a completed
    // tutorial with a closed map.
    Modules::Saves::Saves::IsWorldMapAvailable().SetValue(1);
    TutorialCompleted();
}

// --- LevelUpTutorial -----------------------------------------------------------------------

LevelUpTutorial::LevelUpTutorial(TutorialID id, LvlUpPopupScreen* popup,
                                 platform::ui::Button* adsButton, platform::ui::Button* claimButton,
                                 std::string hint)
    : HintTutorial(id, std::move(hint)),
      _upPopupScreen(popup),
      _adsButton(adsButton),
      _claimButton(claimButton) {}

// The popup is put back to its ordinary look, claim shown and free button hidden, before the base
// call. Only Action swaps them.
void LevelUpTutorial::OnEnable() {
    EnsureHiddenHand();
    SetShown(_adsButton != nullptr ? &_adsButton->gameObject() : nullptr, false);
    if (_claimButton != nullptr) SetShown(&_claimButton->gameObject(), true);
    // Listening requires the button to exist, which is why OnDisable can use _adsButton without a
    // null check when _listening is set.
    if (!_listening && _adsButton != nullptr) {
        _adsButton->onClick.Add(this, "free x5", [this] { Click(); });
        _listening = true;
    }
    TutorialComponent::OnEnable();
}

void LevelUpTutorial::OnDisable() {
    if (_listening) {
        _adsButton->onClick.Remove(this, "free x5");
        _listening = false;
    }
    _routine.StopAndHide(*this, _animation.Get());
    TutorialComponent::OnDisable();
}

// A reward already claimed leaves the popup as it is. Otherwise the two buttons trade places, so
// the player cannot take the ordinary claim while the free one is offered.
void LevelUpTutorial::Action() {
    if (_upPopupScreen != nullptr && _upPopupScreen->IsClaimed()) return;
    if (_claimButton != nullptr) SetShown(&_claimButton->gameObject(), false);
    SetShown(_adsButton != nullptr ? &_adsButton->gameObject() : nullptr, true);
    _routine.Restart(*this, _delay, _animation.Get());
}

void LevelUpTutorial::Click() {
    // The IsClaimed test keeps a second tap, or a tap after an ordinary claim, from paying the
    // same popup again.
    if (IsCompleted() || _upPopupScreen == nullptr || _upPopupScreen->IsClaimed()) return;
    _routine.StopAndHide(*this, _animation.Get());
    _upPopupScreen->FreeReward();
    // The gift is on disk before it is recorded as given.
    if (ContinentsController* c = ContinentsController::InstanceIfAlive()) c->SaveAll();
    // Undoes the swap made in Action.
    if (_claimButton != nullptr) SetShown(&_claimButton->gameObject(), true);
    SetShown(_adsButton != nullptr ? &_adsButton->gameObject() : nullptr, false);
    TutorialCompleted();
}

} // namespace Quavelo
