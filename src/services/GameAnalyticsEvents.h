// Turns game events into analytics events: the one route by which events leave the game. Each
// event is one attribute event (name and ordered parameters) and one design event whose id is
// the key followed by ":" and each value in order.
#pragma once

#include "platform/analytics.h"
#include "platform/component.h"

#include <string>

class ActivePassageComponent;

namespace QuaveloAnalytics {

class GameAnalyticsEvents : public platform::Component {
public:
    static void SendEvent(const std::string& key, const platform::AnalyticsParameters* params);
    // The design id of an event: "LevelUP:2:continent_1".
    static std::string DesignId(const std::string& key,
                                const platform::AnalyticsParameters* params);

    // The tutorial step handler (no step raises it yet).
    void OnTutorialStepEnded(const std::string& key);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnContinentLevelUp(const std::string& continentId, const int& level);
    void OnInterstitialComplete(const std::string& placeId);
    void OnRewardedComplete(const std::string& placeId);
    void OnPassageBought(ActivePassageComponent* const& passage);
    void OnPassageUnlock(const std::string& passageId);
};

} // namespace QuaveloAnalytics
