// The rating trigger on the level-up popup's close.
#include "services/RateUsComponent.h"

#include "core/GameEvents.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentsController.h"
#include "platform/log.h"
#include "services/RateUs.h"

namespace Quavelo {
namespace {
// Requests a rating some time after the level-up popup closes at the target level. The close
// handler compares levels and starts Request, which waits and then calls the RateUs instance.
// Disabling the component stops a pending wait.
constexpr const char* TAG = "RateUs";

int CurrentContinentLevel() {
    ContinentComponent* continent = ContinentsController::CurrentContinent();
    // Without a current continent the level is 0, which does not match the default target of 7.
    return continent != nullptr ? continent->ContinentDataController().Continent.Level : 0;
}
} // namespace

void RateUsComponent::OnEnable() {
    GameEvents::OnLevelUpPopupClosed.Add(this, &RateUsComponent::OnLevelUpPopupClosed);
}

void RateUsComponent::OnDisable() {
    GameEvents::OnLevelUpPopupClosed.RemoveAll(this);
    StopRoutine(_pending);
}

void RateUsComponent::OnLevelUpPopupClosed() {
    const int level = CurrentLevel != nullptr ? CurrentLevel() : CurrentContinentLevel();
    if (level != _targetLevel) return;
    // Restarts the wait: with a pause of 2 seconds, closes at 0 and 1.5 seconds give one request
    // at 3.5.
    StopRoutine(_pending);
    _pending = StartRoutine(Request());
}

platform::Routine RateUsComponent::Request() {
    co_await platform::WaitSeconds(_pause);
    // Looked up after the pause, because the instance may have gone or appeared meanwhile.
    Modules::RateUs::RateUs* rateUs = Modules::RateUs::RateUs::Instance();
    if (rateUs == nullptr) {
        platform::Log::Warning(TAG, "no RateUs in this run; rating request skipped");
        co_return;
    }
    rateUs->RequestReview();
}

} // namespace Quavelo
