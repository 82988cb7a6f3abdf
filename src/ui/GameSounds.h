// Connects the game's events to its sound cues: taps on the sea, coins for delivered money
// (rate-limited), level-ups, rewards and swipes, the sea bed under everything. It also applies
// the player's Sound switch at once, and keeps the game silent while a full-screen ad shows or
// the application has lost focus. One lives in the game scene.
#pragma once

#include "platform/component.h"
#include "ui/CoinRateLimiter.h"

#include <cstdint>
#include <string>

class GameSounds : public platform::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    // The Sound switch's value plays only at 1, as the switch reads "ON" only then.
    static bool IsSoundOn(std::int32_t setting) { return setting == 1; }

private:
    void OnTap();
    void OnMoney(const std::string& passageId, const double& money);
    void OnLevelUp(const std::string& continentId, const int& level);
    void OnReward(const std::string& placeId);
    void OnOfflineReward(const double& money);
    void OnSoundSettingChanged(const std::int32_t& value);
    void RefreshAdSilence();

    CoinRateLimiter _coins;
    bool _listening = false;
};
