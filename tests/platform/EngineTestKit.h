// Shared pieces of the engine tests: a headless engine at 60 fps with quiet logs, a component
// that records its callbacks into a shared journal, and a guard whose destructor marks a flag
// (to see that a routine's locals were destroyed).
#pragma once

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"

#include <memory>
#include <string>
#include <vector>

namespace enginetest {

using Journal = std::vector<std::string>;

inline std::unique_ptr<platform::Engine> MakeEngine(int fps = 60) {
    platform::Log::SetQuiet(true);
    auto engine = std::make_unique<platform::Engine>(platform::EngineConfig{});
    platform::Time::SetTargetFrameRate(fps);
    return engine;
}

// Writes "<tag>.<Callback>" for each callback it gets.
class Recorder : public platform::Component {
public:
    Recorder(Journal* journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }
    void Note(const std::string& what) { _journal->push_back(_tag + "." + what); }

private:
    Journal* _journal;
    std::string _tag;
};

// A component with no callbacks of its own, to host routines.
class Host : public platform::Component {};

struct DestroyFlag {
    bool* flag;
    explicit DestroyFlag(bool* f) : flag(f) {}
    DestroyFlag(const DestroyFlag&) = delete;
    ~DestroyFlag() { *flag = true; }
};

inline std::size_t CountOf(const Journal& j, const std::string& entry) {
    std::size_t n = 0;
    for (const auto& e : j) n += e == entry ? 1 : 0;
    return n;
}

} // namespace enginetest
