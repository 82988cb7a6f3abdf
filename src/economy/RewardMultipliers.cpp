// Reading of the reward multipliers asset.
#include "economy/RewardMultipliers.h"

#include "platform/assets.h"
#include "platform/log.h"

#include <memory>

// Reads the reward multiplier structs from JSON content, one overload per struct, and hands out a
// single cached result through Get().
void ReadContent(const platform::ContentReader& r, LevelUpRewardSettings& out) {
    r.ExpectObject();
    r.Optional("baseMultiplier", out._baseMultiplier);
    r.Optional("adsMultiplier", out._adsMultiplier);
    r.Done();
}

void ReadContent(const platform::ContentReader& r, ResetRewardSettings& out) {
    r.ExpectObject();
    r.Optional("adsMultiplierValue", out._adsMultiplierValue);
    r.Done();
}

void ReadContent(const platform::ContentReader& r, RewardMultipliers& out) {
    r.ExpectObject();
    r.Optional("levelUp", out.LevelUp);
    r.Optional("reset", out.Reset);
    r.Done();
}

namespace RewardMultiplierSettings {
// The reference points into the cached object. A later call may replace that object after a
// generation change, so read the values at once instead of keeping the reference.
const RewardMultipliers& Get() {
    static std::shared_ptr<const RewardMultipliers> cached;
    static unsigned generation = 0;
    // Loads on the first call and again when the asset generation has moved on. The defaults are
    // cached in the same way, so a missing asset is logged once per generation, not on every call.
    if (!cached || generation != platform::Assets::Generation()) {
        generation = platform::Assets::Generation();
        if (platform::Assets::Library().Exists(RESOURCE_PATH)) {
            cached = platform::Assets::Load<RewardMultipliers>(RESOURCE_PATH);
        } else {
            platform::Log::Warningf("content", "{} missing; using the class defaults",
                                    RESOURCE_PATH);
            cached = std::make_shared<RewardMultipliers>();
        }
    }
    return *cached;
}
} // namespace RewardMultiplierSettings
