// The world map's tutorial.
#include "tutorial/views/WorldMapTutorials.h"

#include "core/GameEvents.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentSettings.h"
#include "economy/ContinentsController.h"
#include "tutorial/views/TutorialPointer.h"

namespace Quavelo {
namespace {
// Shows a hint once the player can pay for a given continent, and completes when a continent is
// bought. While enabled it listens for money changes and purchases. Action and OnMoneyChanged both
// lead to Refresh, which starts or cancels the delayed hint in _routine.
constexpr std::size_t OWNED_GOAL = 2;
}

BuyNewMapTutorial::BuyNewMapTutorial(std::string continentId, std::string hint)
    : HintTutorial(TutorialID::BuyNewMap, std::move(hint)), _continentId(std::move(continentId)) {}

void BuyNewMapTutorial::OnEnable() {
    EnsureHiddenHand();
    if (!_listening) {
        GlobalInfo::OnWorldMoneyChanged.Add(this, &BuyNewMapTutorial::OnMoneyChanged);
        GameEvents::OnContinentBought.Add(this, &BuyNewMapTutorial::OnContinentBought);
        _listening = true;
    }
    TutorialComponent::OnEnable();
}

void BuyNewMapTutorial::OnDisable() {
    if (_listening) {
        GlobalInfo::OnWorldMoneyChanged.Remove(this, &BuyNewMapTutorial::OnMoneyChanged);
        GameEvents::OnContinentBought.Remove(this, &BuyNewMapTutorial::OnContinentBought);
        _listening = false;
    }
    _routine.StopAndHide(*this, _animation.Get());
    TutorialComponent::OnDisable();
}

double BuyNewMapTutorial::Price() const {
    return TutorialWorld::ContinentPrice(_continentId);
}

void BuyNewMapTutorial::Action() {
    // With one continent owned the tutorial goes on; with two it is completed here, without a
    // hint.
    if (ContinentsController::ActiveContinents().size() >= OWNED_GOAL) {
        // The player bought a continent before the tutorial asked for it.
        _routine.StopAndHide(*this, _animation.Get());
        TutorialCompleted();
        return;
    }
    Refresh();
}

// The amount passed in is ignored, as Refresh reads the money itself.
void BuyNewMapTutorial::OnMoneyChanged(const double&) {
    if (IsPending()) Refresh();
}

void BuyNewMapTutorial::Refresh() {
    if (!IsPending()) return;
    const auto& continents = ContinentsController::ActiveContinents();
    // No continent, or a null first one, counts as no money, which keeps the hint away for any
    // price above zero.
    const double money = continents.empty() || continents.front() == nullptr
                             ? 0.0
                             : continents.front()->ConditionView().Money();
    // Exactly the price is enough: at a price of 100, money of 100 starts the hint.
    if (money >= Price()) {
        // A hint already waiting or shown is left to run: money changes every trip.
        if (!_routine.IsRunning(*this) && (_animation.Get() == nullptr || !_animation->IsShown()))
            _routine.Restart(*this, _delay, _animation.Get());
    } else {
        // Money can drop again before the purchase, so a waiting hint is cancelled and a shown one
        // hidden.
        _routine.StopAndHide(*this, _animation.Get());
    }
}

void BuyNewMapTutorial::OnContinentBought(const std::string&) {
    _routine.StopAndHide(*this, _animation.Get());
    // Every purchase reaches here; the completion is stored once.
    if (!IsCompleted()) TutorialCompleted();
}

} // namespace Quavelo
