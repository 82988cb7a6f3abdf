// The remote-configuration seam and its local-file stand-in. A malformed file, or one that is
// not a JSON object, is logged with its parse position and treated as absent; values that are
// neither text nor integers are logged with their key and skipped.
#include "platform/remote_config.h"

#include "platform/app.h"
#include "platform/log.h"
#include "platform/time.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {
namespace {
constexpr const char* TAG = "remote-config";
RemoteConfigSdk* gSdk = nullptr;
} // namespace

void SetRemoteConfigSdk(RemoteConfigSdk* sdk) {
    gSdk = sdk;
}

RemoteConfigSdk& GetRemoteConfigSdk() {
    return gSdk != nullptr ? *gSdk : RemoteConfigStandIn::Instance();
}

RemoteConfigStandIn& RemoteConfigStandIn::Instance() {
    static RemoteConfigStandIn standIn;
    return standIn;
}

void RemoteConfigStandIn::Reset() {
    _values.clear();
    _initialized = false;
    _loaded = false;
    _ready = false;
    OnUpdated.Clear();
}

void RemoteConfigStandIn::Initialize() {
    if (_initialized) {
        Log::Warning(TAG, "initialize called twice; ignored");
        return;
    }
    _initialized = true;
    _initFrame = Time::frameCount();
    // No file named (a bare engine in a test): no update ever comes.
    if (_path.empty()) return;
    const std::string& path = _path;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Infof(TAG, "no remote configuration at {}; defaults stay", path);
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        Log::Errorf(TAG, "{}: not JSON at byte {}; treated as absent", path, e.byte);
        return;
    }
    if (!json.is_object()) {
        Log::Errorf(TAG, "{}: expected an object of key -> text at byte 0; treated as absent",
                    path);
        return;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            _values[key] = value.get<std::string>();
        } else if (value.is_number_integer()) {
            _values[key] = value.dump();
        } else {
            Log::Warningf(TAG, "{}: \"{}\" is neither text nor an integer; ignored", path, key);
        }
    }
    _loaded = true;
    Log::Infof(TAG, "{} value(s) from {}", _values.size(), path);
}

std::string RemoteConfigStandIn::Value(const std::string& key,
                                       const std::string& defaultValue) const {
    if (!_ready) return defaultValue;
    auto it = _values.find(key);
    return it != _values.end() ? it->second : defaultValue;
}

void RemoteConfigStandIn::Update() {
    if (!_loaded || _ready || Time::frameCount() <= _initFrame) return;
    _ready = true;
    Log::Info(TAG, "update");
    OnUpdated.Raise();
}

} // namespace platform
