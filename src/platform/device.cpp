// Stand-in device facts and haptics.
#include "platform/device.h"

#include "platform/log.h"

namespace platform {
namespace {
// Holds the API level and haptics state in process-wide variables; playing a pattern only logs and
// records it, so callers can read back what was requested.
int gApiLevel = Device::DEFAULT_OS_API_LEVEL;
bool gHapticsInitialized = false;
std::vector<std::string>& Played() {
    static std::vector<std::string> played;
    return played;
}
} // namespace

int Device::OsApiLevel() {
    return gApiLevel;
}
void Device::SetOsApiLevel(int level) {
    gApiLevel = level;
}

void Haptics::Initialize() {
    gHapticsInitialized = true;
    Log::Info("haptics", "initialise");
}
bool Haptics::IsInitialized() {
    return gHapticsInitialized;
}
// Records the pattern even before Initialize; repeats are kept in call order.
void Haptics::Play(std::string_view pattern) {
    Log::Infof("haptics", "play {}", pattern);
    Played().emplace_back(pattern);
}
// Returns the live list, which later Play calls extend and Reset empties.
const std::vector<std::string>& Haptics::PlayedPatterns() {
    return Played();
}
void Haptics::Reset() {
    gHapticsInitialized = false;
    Played().clear();
}

} // namespace platform
