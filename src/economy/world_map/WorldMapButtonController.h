// The continent-map HUD's world-map button: shown once the world map is unlocked, with a badge
// while a next continent is for sale and the balance covers its price (checked once a second).
#pragma once

#include "platform/component.h"

#include <cstdint>

class WorldMapButton;

class WorldMapButtonController : public platform::Component {
public:
    static constexpr float BADGE_PERIOD_SECONDS = 1.0f;

    WorldMapButtonController(WorldMapButton* button, platform::GameObject* notificationObject)
        : _worldMapButton(button), _notificationObject(notificationObject) {}

    // The once-a-second rule: a continent not yet created whose predecessor in list order is
    // created and whose price the balance covers.
    static bool IsContinentAffordable();
    // The alternative rule: another created continent has a level to claim or an offline reward.
    static bool CheckNotifications();
    void RefreshBadge();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnAvailabilityChanged(const std::int32_t& value);
    void RefreshButton();

    WorldMapButton* _worldMapButton = nullptr;
    platform::GameObject* _notificationObject = nullptr;
    float _badgeIn = 0.0f;
    bool _listening = false;
};
