// Handlers of the game events that analytics reports, and the two SDK calls per event.
#include "services/GameAnalyticsEvents.h"

#include "core/GameEvents.h"
#include "core/Saves.h"
#include "passages/BuyPassageController.h"
#include "services/AdvertisingManager.h"
#include "services/Analytics.h"
#include "transport/ActivePassageComponent.h"

#include <fmt/format.h>

namespace QuaveloAnalytics {
namespace Keys = Analytics::Keys;
namespace Parameters = Analytics::Parameters;
using Modules::Saves::Saves;
using QuaveloAdvertising::AdvertisingManager;

// Reports level-ups, finished ads and passage unlocks to analytics. OnEnable subscribes the
// handlers and OnDisable removes them, so events raised while the component is disabled are not
// reported. Each handler builds a key with optional ordered parameters and hands both to
// SendEvent, which sends the attribute event and then a design event with the id joined by
// DesignId. Parameter order is part of that id, so reordering a handler's list changes what is
// reported.
std::string GameAnalyticsEvents::DesignId(const std::string& key,
                                          const platform::AnalyticsParameters* params) {
    std::string id = key;
    if (params == nullptr) return id;
    for (const platform::AnalyticsParameter& p : *params) {
        id += ':';
        // Integers are written in decimal. Whatever is not an int64 must be a string here, since
        // std::get throws std::bad_variant_access for another alternative.
        if (const auto* i = std::get_if<std::int64_t>(&p.value)) {
            id += std::to_string(*i);
        } else {
            id += std::get<std::string>(p.value);
        }
    }
    return id;
}

void GameAnalyticsEvents::SendEvent(const std::string& key,
                                    const platform::AnalyticsParameters* params) {
    platform::AnalyticsSdk& sdk = platform::GetAnalyticsSdk();
    sdk.AttributeEvent(key, params);
    sdk.DesignEvent(DesignId(key, params));
}

void GameAnalyticsEvents::OnEnable() {
    GameEvents::OnContinentLevelUp.Add(this, &GameAnalyticsEvents::OnContinentLevelUp);
    AdvertisingManager::OnInterstitialComplete.Add(this,
                                                   &GameAnalyticsEvents::OnInterstitialComplete);
    AdvertisingManager::OnRewardedComplete.Add(this, &GameAnalyticsEvents::OnRewardedComplete);
    BuyPassageController::OnPassageBought.Add(this, &GameAnalyticsEvents::OnPassageBought);
    BuyPassageController::OnPassageUnlock.Add(this, &GameAnalyticsEvents::OnPassageUnlock);
}

void GameAnalyticsEvents::OnDisable() {
    GameEvents::OnContinentLevelUp.RemoveAll(this);
    AdvertisingManager::OnInterstitialComplete.RemoveAll(this);
    AdvertisingManager::OnRewardedComplete.RemoveAll(this);
    BuyPassageController::OnPassageBought.RemoveAll(this);
    BuyPassageController::OnPassageUnlock.RemoveAll(this);
}

void GameAnalyticsEvents::OnContinentLevelUp(const std::string& continentId, const int& level) {
    // The level comes before the continent because DesignId joins values by position.
    const platform::AnalyticsParameters params{{Parameters::LEVEL, std::int64_t{level}},
                                               {Parameters::CONTINENT_ID, continentId}};
    SendEvent(Keys::LEVEL_UP, &params);
}

void GameAnalyticsEvents::OnInterstitialComplete(const std::string& placeId) {
    // The stored count rises before it is read below, so the event includes the ad just finished:
    // a stored 4 is sent as 5.
    Saves::InterstitialCount().Add(1);
    const platform::AnalyticsParameters params{
        {Parameters::PLACE_ADS, placeId},
        {"count", std::int64_t{Saves::InterstitialCount().Value()}}};
    SendEvent(Keys::SHOW_INTERSTITAL, &params);
}

void GameAnalyticsEvents::OnRewardedComplete(const std::string& placeId) {
    // Counted first for the same reason as interstitials, in a counter of its own.
    Saves::RewardCount().Add(1);
    const platform::AnalyticsParameters params{
        {Parameters::PLACE_ADS, placeId}, {"count", std::int64_t{Saves::RewardCount().Value()}}};
    SendEvent(Keys::SHOW_REWARD, &params);
}

void GameAnalyticsEvents::OnPassageBought(ActivePassageComponent* const& passage) {
    if (passage == nullptr) return;
    // The passage id goes into the key itself, so no parameters are sent and the design id equals
    // the key. fmt::runtime moves the format check to run time, where a malformed pattern throws
    // fmt::format_error.
    SendEvent(fmt::format(fmt::runtime(Keys::UNLOCK_LOCATION_FORMAT), passage->PassageId()),
              nullptr);
}

// Builds the same key as OnPassageBought, so the two events look alike in the reports for a given
// passage id.
void GameAnalyticsEvents::OnPassageUnlock(const std::string& passageId) {
    SendEvent(fmt::format(fmt::runtime(Keys::UNLOCK_LOCATION_FORMAT), passageId), nullptr);
}

void GameAnalyticsEvents::OnTutorialStepEnded(const std::string& key) {
    SendEvent(key, nullptr);
}

} // namespace QuaveloAnalytics
