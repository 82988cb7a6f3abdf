// The authored settings of one passage event (an entry of a passage's `passageEvents`): its
// kind, the template of its scene object, and how the event record is drawn. Rewards scale with
// the passage-wide upgrade prices of the continent's most advanced bought passage.
#pragma once

#include "events/GameEvent.h"
#include "events/PassageEventType.h"
#include "platform/content_json.h"

#include <memory>
#include <string>

class ContinentComponent;

class PassageEventSettings {
public:
    explicit PassageEventSettings(PassageEventType type) : _type(type) {}
    virtual ~PassageEventSettings() = default;

    PassageEventType Type() const { return _type; }
    // Resource path of the event's template ("prefabs/events/pearl").
    const std::string& EventPrefab() const { return _eventPrefab; }

    std::unique_ptr<GameEvent> CreateEvent(const ContinentComponent& continent) const {
        return CreateEventForBase(GetAverageUpgradePrice(continent));
    }
    // The record for a known reward base (the mean upgrade price).
    virtual std::unique_ptr<GameEvent> CreateEventForBase(double rewardBase) const = 0;

    // The mean current price of the passage-wide upgrades of the bought passage with the
    // highest unlock level (the first of equals in the continent's order). A mean that is not
    // finite (no bought passage, no upgrade line) is logged and counts as 0.
    static double GetAverageUpgradePrice(const ContinentComponent& continent);

    PassageEventType _type;
    std::string _eventPrefab;
};

// Pays per tap: the reward base split over the taps.
class PassageEventSettingsClick : public PassageEventSettings {
public:
    PassageEventSettingsClick() : PassageEventSettings(PassageEventType::Click) {}
    std::unique_ptr<GameEvent> CreateEventForBase(double rewardBase) const override;

    double _rewardCoeff = 1.0; // authored, not used by the reward
    int _minClickCount = 10;
    int _maxClickCount = 20;
};

// The reward of a cloud or a pass event: base × a coefficient on a grid ÷ the denominator,
// never below this floor.
inline constexpr double MIN_BOX_REWARD = 10.0;

class PassageEventSettingsCloud : public PassageEventSettings {
public:
    PassageEventSettingsCloud() : PassageEventSettings(PassageEventType::Cloud) {}
    std::unique_ptr<GameEvent> CreateEventForBase(double rewardBase) const override;

    int _clickCount = 3;
    float _lifeTime = 12.0f;
    float _minSoftCurrencyCoeff = 1.0f;
    float _maxSoftCurrencyCoeff = 2.0f;
    float _stepSoftCurrencyCoeff = 0.2f;
    float _denominatorSoftCurrency = 5.0f;
};

class PassageEventSettingsPass : public PassageEventSettings {
public:
    PassageEventSettingsPass() : PassageEventSettings(PassageEventType::Pass) {}
    std::unique_ptr<GameEvent> CreateEventForBase(double rewardBase) const override;

    float _minDuration = 2.0f;
    float _maxDuration = 5.0f;
    float _minSoftCurrencyCoeff = 1.0f;
    float _maxSoftCurrencyCoeff = 2.0f;
    float _stepSoftCurrencyCoeff = 0.2f;
    float _denominatorSoftCurrency = 5.0f;
};

void ReadContent(const platform::ContentReader& r, PassageEventSettingsClick& out);
void ReadContent(const platform::ContentReader& r, PassageEventSettingsCloud& out);
void ReadContent(const platform::ContentReader& r, PassageEventSettingsPass& out);

// Registers the "$type" names of the event settings (idempotent).
void RegisterPassageEventTypes();
