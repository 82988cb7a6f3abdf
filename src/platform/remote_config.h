// The remote-configuration SDK seam: initialise, is-ready, a value by key with a default, and an
// update event. The stand-in reads a flat JSON object of key -> text from a local file
// (the game run names `<data folder>/remote_config.json` unless told otherwise) and raises the
// update on the frame after it was initialised; with no file no update ever comes.
#pragma once

#include "platform/event.h"

#include <map>
#include <string>

namespace platform {

class RemoteConfigSdk {
public:
    virtual ~RemoteConfigSdk() = default;
    virtual void Initialize() = 0;
    virtual bool IsReady() const = 0;
    virtual std::string Value(const std::string& key, const std::string& defaultValue) const = 0;
    // Called once per frame on the frame thread.
    virtual void Update() {}

    Event<> OnUpdated;
};

void SetRemoteConfigSdk(RemoteConfigSdk* sdk);
RemoteConfigSdk& GetRemoteConfigSdk();

class RemoteConfigStandIn : public RemoteConfigSdk {
public:
    static RemoteConfigStandIn& Instance();

    // The file to read; none (the default) means no update ever comes. The game run names
    // `<data folder>/remote_config.json` unless told otherwise.
    void SetFile(std::string path) { _path = std::move(path); }
    // Forgets values, readiness and listeners (tests).
    void Reset();

    void Initialize() override;
    bool IsReady() const override { return _ready; }
    std::string Value(const std::string& key, const std::string& defaultValue) const override;
    void Update() override;

private:
    std::string _path;
    std::map<std::string, std::string> _values;
    bool _initialized = false;
    bool _loaded = false;
    bool _ready = false;
    std::int64_t _initFrame = 0;
};

} // namespace platform
