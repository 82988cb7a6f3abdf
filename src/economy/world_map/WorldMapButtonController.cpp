// The world-map button's visibility and badge.
#include "economy/world_map/WorldMapButtonController.h"

#include "core/Saves.h"
#include "economy/ContinentComponent.h"
#include "economy/ContinentSettings.h"
#include "economy/ContinentsController.h"
#include "economy/world_map/WorldMapButton.h"
#include "platform/object.h"
#include "platform/time.h"

using Modules::Saves::Saves;

namespace {
// Keeps the world-map button and its badge up to date by two routes: the button follows a saved
// value through its change event, while the badge is polled from Update by a countdown. Enabling
// refreshes both at once, which catches up on changes made while disabled, and restarts the
// countdown.
void SetShown(platform::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}
} // namespace

void WorldMapButtonController::OnEnable() {
    if (!_listening) {
        Saves::IsWorldMapAvailable().OnChanged.Add(
            this, &WorldMapButtonController::OnAvailabilityChanged);
        _listening = true;
    }
    RefreshButton();
    RefreshBadge();
    _badgeIn = BADGE_PERIOD_SECONDS;
}

void WorldMapButtonController::OnDisable() {
    if (!_listening) return;
    Saves::IsWorldMapAvailable().OnChanged.Remove(this,
                                                  &WorldMapButtonController::OnAvailabilityChanged);
    _listening = false;
}

void WorldMapButtonController::OnAvailabilityChanged(const std::int32_t&) {
    RefreshButton();
}

void WorldMapButtonController::RefreshButton() {
    if (_worldMapButton != nullptr)
        SetShown(&_worldMapButton->gameObject(), Saves::IsWorldMapAvailable().Value() > 0);
}

void WorldMapButtonController::Update() {
    // Game time, like the routine it stands for; a deadline allocates nothing per frame.
    _badgeIn -= platform::Time::deltaTime();
    if (_badgeIn > 0.0f) return;
    // Adding the period instead of assigning it keeps the overshoot: at -0.02 the next wait is
    // 0.98 s, so the average rate holds. After a very long frame the countdown can still be
    // negative, and the next frame refreshes again.
    _badgeIn += BADGE_PERIOD_SECONDS;
    RefreshBadge();
}

void WorldMapButtonController::RefreshBadge() {
    SetShown(_notificationObject, IsContinentAffordable());
}

bool WorldMapButtonController::IsContinentAffordable() {
    ContinentsController* controller = ContinentsController::InstanceIfAlive();
    if (controller == nullptr || controller->Continents().empty()) return false;
    const double money = controller->WorldInfo().Money();
    const auto& list = controller->Settings().ContinentsSettings();
    // Starts at 1 because the loop body looks at list[i - 1]; a list of one entry offers nothing.
    // With just the first continent created, the second is the sole candidate, since the third
    // still lacks its predecessor.
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (controller->Find(list[i]->ContinentId()) != nullptr) continue;
        if (controller->Find(list[i - 1]->ContinentId()) == nullptr) continue;
        if (money >= list[i]->Price()) return true;
    }
    return false;
}

bool WorldMapButtonController::CheckNotifications() {
    ContinentsController* controller = ContinentsController::InstanceIfAlive();
    if (controller == nullptr) return false;
    for (ContinentComponent* c : controller->Continents()) {
        // The continent being played is left out, so the answer concerns the others.
        if (c == controller->Current()) continue;
        if (c->Record().RemainingExp <= 0.0 || c->OfflineReward() > 0.0) return true;
    }
    return false;
}
