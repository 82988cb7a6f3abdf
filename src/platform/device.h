// Device stand-ins: the reported OS API level and the haptics package. Both log what they are
// asked and record it, so tests and headless runs can check it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Device {
public:
    static constexpr int DEFAULT_OS_API_LEVEL = 34;
    static int OsApiLevel();
    static void SetOsApiLevel(int level);
};

class Haptics {
public:
    // Logs "haptics: initialise".
    static void Initialize();
    static bool IsInitialized();
    // Logs "haptics: play <pattern>" and records the pattern.
    static void Play(std::string_view pattern);
    static const std::vector<std::string>& PlayedPatterns();
    static void Reset();
};

} // namespace platform
