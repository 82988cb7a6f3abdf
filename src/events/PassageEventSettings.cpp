// Reading the event settings, with the rules that keep a tap's pay and a route's speed finite,
// and drawing the event records.
#include "events/PassageEventSettings.h"

#include "economy/ContinentComponent.h"
#include "events/EventRandom.h"
#include "passages/PassageComponent.h"
#include "passages/PassagePriceSettings.h"
#include "passages/PassageTransportUpgradesData.h"
#include "platform/assets.h"
#include "platform/log.h"

#include <algorithm>
#include <cmath>

namespace {
// Reads and checks the authored event settings and draws event records from them. CreateEvent
// passes the mean upgrade price as reward base to the concrete kind's CreateEventForBase; a click
// event carries that base whole, while cloud and pass run it through BoxReward. Each ReadContent
// reads the shared prefab path first, then its own fields, and rejects values the later draws
// could not use. RegisterPassageEventTypes links the three classes to their type names.
constexpr const char* TAG = "events";
// Each click keeps the object up this long.
constexpr float LIFE_PER_CLICK = 0.5f;

// Draws one coefficient and applies the floor last. With denominator 5 and coefficient 1.4, a base
// of 100 pays 28, while a base of 20 gives 5.6 and is raised to 10. A base of 0 therefore still
// pays the floor. The denominator must not be zero.
double BoxReward(double rewardBase, float minCoeff, float maxCoeff, float step, float denominator) {
    const float k = EventRandom::RandomWithStep(minCoeff, maxCoeff, step);
    return std::max(rewardBase * static_cast<double>(k) / static_cast<double>(denominator),
                    MIN_BOX_REWARD);
}

// Leaves Done to the caller, because the fields of the concrete kind are still unread at this
// point.
void ReadBase(const platform::ContentReader& r, PassageEventSettings& out) {
    r.ExpectObject();
    r.Field("eventPrefab", out._eventPrefab);
    if (!platform::IsValidResourcePath(out._eventPrefab))
        r.Child("eventPrefab").Expected("a resource path");
}

// The coefficient grid and denominator shared by the cloud and the pass.
template <class T>
void ReadBoxReward(const platform::ContentReader& r, T& out) {
    r.Optional("minSoftCurrencyCoeff", out._minSoftCurrencyCoeff);
    r.Optional("maxSoftCurrencyCoeff", out._maxSoftCurrencyCoeff);
    r.Optional("stepSoftCurrencyCoeff", out._stepSoftCurrencyCoeff);
    r.Optional("denominatorSoftCurrency", out._denominatorSoftCurrency);
    using ContentRules::Require;
    Require(r, "stepSoftCurrencyCoeff", out._stepSoftCurrencyCoeff > 0, "number > 0");
    // BoxReward divides by this value, so zero has to be stopped at reading.
    Require(r, "denominatorSoftCurrency", out._denominatorSoftCurrency > 0, "number > 0");
}
} // namespace

double PassageEventSettings::GetAverageUpgradePrice(const ContinentComponent& continent) {
    const PassageComponent* top = nullptr;
    for (const PassageComponent* passage : continent.ActivePassages()) {
        if (passage == nullptr || !passage->Passage().IsBought) continue;
        if (top == nullptr ||
            passage->PassageSettings().LevelToUnlock() > top->PassageSettings().LevelToUnlock())
            top = passage;
    }
    // Starting from NaN lets a continent without a bought passage and a passage without upgrades
    // fall into the same non-finite branch below, which also catches a sum that overflowed to
    // infinity.
    double mean = std::nan("");
    if (top != nullptr && !top->GeneralUpgradesDatas().empty()) {
        double sum = 0.0;
        for (const auto& upgrade : top->GeneralUpgradesDatas()) sum += upgrade->Price();
        mean = sum / static_cast<double>(top->GeneralUpgradesDatas().size());
    }
    if (!std::isfinite(mean)) {
        platform::Log::Warningf(TAG, "{}: mean upgrade price {} is no number; reward base 0",
                                continent.Record().Id, mean);
        return 0.0;
    }
    return mean;
}

std::unique_ptr<GameEvent> PassageEventSettingsClick::CreateEventForBase(double rewardBase) const {
    // The integer range excludes its upper end: bounds 10 and 20 give 10 to 19 clicks, and equal
    // bounds give exactly that number. The lifetime follows from the draw, so 10 clicks last 5
    // seconds.
    const int clicks = EventRandom::Range(_minClickCount, _maxClickCount);
    return std::make_unique<GameEventClick>(_type, clicks, rewardBase,
                                            static_cast<float>(clicks) * LIFE_PER_CLICK);
}

// Only the reward is random here; the click count and lifetime are copied from the settings.
std::unique_ptr<GameEvent> PassageEventSettingsCloud::CreateEventForBase(double rewardBase) const {
    const double reward = BoxReward(rewardBase, _minSoftCurrencyCoeff, _maxSoftCurrencyCoeff,
                                    _stepSoftCurrencyCoeff, _denominatorSoftCurrency);
    return std::make_unique<GameEventCloud>(_clickCount, _lifeTime, reward);
}

std::unique_ptr<GameEvent> PassageEventSettingsPass::CreateEventForBase(double rewardBase) const {
    // The reward is drawn before the duration, in a separate statement. Swapping the two would
    // give a seeded run different rewards and durations.
    const double reward = BoxReward(rewardBase, _minSoftCurrencyCoeff, _maxSoftCurrencyCoeff,
                                    _stepSoftCurrencyCoeff, _denominatorSoftCurrency);
    return std::make_unique<GameEventPass>(reward, EventRandom::Range(_minDuration, _maxDuration));
}

void ReadContent(const platform::ContentReader& r, PassageEventSettingsClick& out) {
    ReadBase(r, out);
    r.Optional("rewardCoeff", out._rewardCoeff);
    r.Optional("minClickCount", out._minClickCount);
    r.Optional("maxClickCount", out._maxClickCount);
    using ContentRules::Require;
    // No taps would split the reward by zero.
    Require(r, "minClickCount", out._minClickCount >= 1, "integer >= 1");
    // Equal counts are accepted and fix the number of clicks.
    Require(r, "maxClickCount", out._maxClickCount >= out._minClickCount,
            "integer >= minClickCount");
    r.Done();
}

void ReadContent(const platform::ContentReader& r, PassageEventSettingsCloud& out) {
    ReadBase(r, out);
    r.Optional("clickCount", out._clickCount);
    r.Optional("lifeTime", out._lifeTime);
    // Has to come before Done, so that the coefficient keys count as read.
    ReadBoxReward(r, out);
    using ContentRules::Require;
    Require(r, "clickCount", out._clickCount >= 1, "integer >= 1");
    Require(r, "lifeTime", out._lifeTime > 0, "number > 0");
    r.Done();
}

void ReadContent(const platform::ContentReader& r, PassageEventSettingsPass& out) {
    ReadBase(r, out);
    r.Optional("minDuration", out._minDuration);
    r.Optional("maxDuration", out._maxDuration);
    ReadBoxReward(r, out);
    using ContentRules::Require;
    // The route's speed is its length over the duration.
    Require(r, "minDuration", out._minDuration > 0, "number > 0");
    // Checked after the lower bound, so passing both rules means the maximum is positive too.
    Require(r, "maxDuration", out._maxDuration >= out._minDuration, "number >= minDuration");
    r.Done();
}

// Later calls return before touching the registry. The strings are the names content files use, so
// renaming one makes files with the old name unreadable.
void RegisterPassageEventTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& registry = platform::TypeRegistry<PassageEventSettings>::Instance();
    registry.Register<PassageEventSettingsClick>("PassageEventSettingsClick");
    registry.Register<PassageEventSettingsCloud>("PassageEventSettingsCloud");
    registry.Register<PassageEventSettingsPass>("PassageEventSettingsPass");
}
