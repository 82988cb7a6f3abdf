// Parsing and running input scripts.
#include "ui/ScriptedInput.h"

#include "platform/camera.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/file_io.h"
#include "platform/headless/backend_headless.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_raycaster.h"
#include "platform/ui/event_system.h"
#include "platform/ui/node_path.h"

#include <algorithm>
#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Quavelo {
namespace {
ScriptedInput::Video gVideo = ScriptedInput::Video::Grant;

struct StepError {
    std::string what;
};

ScriptedInput::Target ReadTarget(const nlohmann::json& j, const char* field) {
    ScriptedInput::Target t;
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.starts_with("ui:") && s.size() > 3) {
            t.kind = ScriptedInput::Target::Kind::Ui;
            t.path = s.substr(3);
            return t;
        }
        if (s.starts_with("scene:") && s.size() > 6) {
            t.kind = ScriptedInput::Target::Kind::Scene;
            t.path = s.substr(6);
            return t;
        }
        throw StepError{fmt::format("\"{}\": unknown target \"{}\" (ui:<path>, scene:<path> or "
                                    "[x, y])",
                                    field, s)};
    }
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        t.kind = ScriptedInput::Target::Kind::Point;
        t.point = {j[0].get<float>(), j[1].get<float>()};
        return t;
    }
    throw StepError{fmt::format("\"{}\": expected a target, got {}", field, j.dump())};
}

ScriptedInput::Step ReadStep(const nlohmann::json& j) {
    using Step = ScriptedInput::Step;
    if (!j.is_object()) throw StepError{"expected an object"};
    if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<long long>() < 0)
        throw StepError{"\"frame\": expected a non-negative integer"};
    Step s;
    s.frame = j["frame"].get<std::int64_t>();
    int actions = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "frame") continue;
        ++actions;
        if (key == "tap" || key == "press" || key == "release") {
            s.action = key == "tap"     ? Step::Action::Tap
                       : key == "press" ? Step::Action::Press
                                        : Step::Action::Release;
            s.target = ReadTarget(*it, key.c_str());
        } else if (key == "drag") {
            s.action = Step::Action::Drag;
            const auto& d = *it;
            if (!d.is_object() || !d.contains("from") || !d.contains("by") || !d.contains("frames"))
                throw StepError{"\"drag\": expected {\"from\", \"by\", \"frames\"}"};
            for (auto k = d.begin(); k != d.end(); ++k)
                if (k.key() != "from" && k.key() != "by" && k.key() != "frames")
                    throw StepError{fmt::format("\"drag\": unknown key \"{}\"", k.key())};
            s.target = ReadTarget(d["from"], "from");
            const auto& by = d["by"];
            if (!by.is_array() || by.size() != 2 || !by[0].is_number() || !by[1].is_number())
                throw StepError{"\"by\": expected [dx, dy]"};
            s.by = {by[0].get<float>(), by[1].get<float>()};
            if (!d["frames"].is_number_integer() || d["frames"].get<long long>() < 1 ||
                d["frames"].get<long long>() > 100000)
                throw StepError{"\"frames\": expected an integer from 1"};
            s.frames = d["frames"].get<int>();
        } else if (key == "video") {
            s.action = Step::Action::Video;
            std::string v = it->is_string() ? it->get<std::string>() : std::string();
            if (v == "grant")
                s.video = ScriptedInput::Video::Grant;
            else if (v == "fail")
                s.video = ScriptedInput::Video::Fail;
            else if (v == "unavailable")
                s.video = ScriptedInput::Video::Unavailable;
            else if (v == "closed")
                s.video = ScriptedInput::Video::Closed;
            else
                throw StepError{
                    "\"video\": expected \"grant\", \"fail\", \"unavailable\" or \"closed\""};
        } else if (key == "focus") {
            s.action = Step::Action::Focus;
            const auto& f = *it;
            if (!f.is_object() || f.size() != 1 || !f.contains("lost") || !f["lost"].is_number() ||
                !(f["lost"].get<double>() >= 0.0))
                throw StepError{"\"focus\": expected {\"lost\": seconds >= 0}"};
            s.focusLostSeconds = f["lost"].get<double>();
        } else {
            throw StepError{fmt::format("unknown action \"{}\"", key)};
        }
    }
    if (actions != 1) throw StepError{"expected exactly one action"};
    return s;
}
} // namespace

std::optional<std::string> ScriptedInput::Parse(std::string_view json, const std::string& file,
                                                std::vector<Step>& out) {
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) return fmt::format("{}: not valid JSON", file);
    if (!doc.is_array()) return fmt::format("{}: expected an array of steps", file);
    std::vector<Step> steps;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        try {
            steps.push_back(ReadStep(doc[i]));
        } catch (const StepError& e) {
            return fmt::format("{}: step {}: {}", file, i, e.what);
        }
    }
    // Steps run in frame order; equal frames keep the file's order.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    out = std::move(steps);
    return std::nullopt;
}

std::optional<std::string> ScriptedInput::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fmt::format("{}: cannot read the script", path);
    std::stringstream text;
    text << in.rdbuf();
    _file = path;
    std::vector<Step> steps;
    if (auto error = Parse(text.str(), path, steps)) return error;
    SetSteps(std::move(steps));
    return std::nullopt;
}

void ScriptedInput::SetSteps(std::vector<Step> steps) {
    _steps = std::move(steps);
    _pending.clear();
    _pending.reserve(64);
    _next = 0;
}

bool ScriptedInput::Finished() const {
    return _next >= _steps.size() && _pending.empty();
}

ScriptedInput::Video ScriptedInput::VideoAnswer() {
    return gVideo;
}

std::optional<platform::Vector2> ScriptedInput::Resolve(const Target& target) {
    if (target.kind == Target::Kind::Point) return target.point;
    platform::GameObject* o = platform::ui::FindNodeByPath(target.path);
    if (o == nullptr || o->IsDestroyRequested()) return std::nullopt;
    if (target.kind == Target::Kind::Ui) {
        auto rect = platform::ui::NodeScreenRect(*o);
        if (!rect) return std::nullopt;
        return rect->center();
    }
    platform::Vector3 world = o->transform().position();
    if (auto* collider = o->GetComponent<platform::physics::Collider>())
        world = collider->WorldBounds().center;
    if (platform::Camera* cam = platform::Camera::main()) {
        platform::Vector3 s = cam->WorldToScreenPoint(world);
        return platform::Vector2(s.x, s.y);
    }
    auto raycasters = platform::physics::PhysicsRaycaster::All();
    if (raycasters.empty()) return std::nullopt;
    platform::Vector3 s = raycasters.front()->WorldToScreenPoint(world);
    return platform::Vector2(s.x, s.y);
}

void ScriptedInput::Send(int phase, platform::Vector2 position) {
    platform::PointerEvent e;
    e.id = POINTER_ID;
    e.position = position;
    e.phase = phase == 0   ? platform::PointerPhase::Down
              : phase == 1 ? platform::PointerPhase::Move
                           : platform::PointerPhase::Up;
    platform::Engine* engine = platform::Engine::Current();
    if (engine != nullptr && engine->headlessBackend() != nullptr) {
        engine->headlessBackend()->InjectPointer(e);
        return;
    }
    // A window run: straight into the event system, as a finger's event would go.
    platform::Input::Deliver(e);
    if (auto* es = platform::ui::EventSystem::current()) es->Process(e);
}

void ScriptedInput::SendFocus(bool focused, double absentSeconds) {
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr || engine->headlessBackend() == nullptr) {
        platform::Log::Warning("script", "focus steps run headless only; ignored");
        return;
    }
    if (focused) {
        // The absence is wall-clock time only: the frame loop never saw it.
        if (!platform::WallClock::IsPinned())
            platform::WallClock::Pin(platform::DateTime::UtcNow());
        platform::WallClock::Advance(platform::TimeSpan::FromSeconds(absentSeconds));
    }
    engine->headlessBackend()->InjectFocus(focused);
}

int ScriptedInput::Tick(std::int64_t frame) {
    while (_next < _steps.size() && _steps[_next].frame <= frame) {
        const Step& s = _steps[_next];
        std::size_t index = _next++;
        if (s.action == Step::Action::Video) {
            gVideo = s.video;
            platform::Log::Infof("script", "step {}: video answers {}", index,
                                 s.video == Video::Grant    ? "grant"
                                 : s.video == Video::Fail   ? "fail"
                                 : s.video == Video::Closed ? "closed"
                                                            : "unavailable");
            continue;
        }
        if (s.action == Step::Action::Focus) {
            platform::Log::Infof("script", "step {}: focus lost for {} s", index,
                                 s.focusLostSeconds);
            _pending.push_back({frame, 3, {}, index, 0.0});
            _pending.push_back({frame + 1, 4, {}, index, s.focusLostSeconds});
            continue;
        }
        auto at = Resolve(s.target);
        if (!at) {
            std::string what = fmt::format("{}: step {}: target \"{}\" not found",
                                           _file.empty() ? "script" : _file, index, s.target.path);
            platform::Log::Error("script", what);
            std::fprintf(stderr, "%s\n", what.c_str());
            return EXIT_SCRIPT_ERROR;
        }
        switch (s.action) {
        case Step::Action::Tap:
            _pending.push_back({frame, 0, *at, index});
            _pending.push_back({frame + 1, 2, *at, index});
            break;
        case Step::Action::Press:
            _pending.push_back({frame, 0, *at, index});
            break;
        case Step::Action::Release:
            _pending.push_back({frame, 2, *at, index});
            break;
        case Step::Action::Drag:
            _pending.push_back({frame, 0, *at, index});
            for (int i = 1; i <= s.frames; ++i) {
                float k = static_cast<float>(i) / static_cast<float>(s.frames);
                _pending.push_back({frame + i, 1, *at + s.by * k, index});
            }
            _pending.push_back({frame + s.frames, 2, *at + s.by, index});
            break;
        case Step::Action::Video:
        case Step::Action::Focus:
            break;
        }
    }
    // Due events in the order they were scheduled.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        if (_pending[i].frame <= frame && _pending[i].phase >= 3)
            SendFocus(_pending[i].phase == 4, _pending[i].seconds);
        else if (_pending[i].frame <= frame)
            Send(_pending[i].phase, _pending[i].position);
        else
            _pending[kept++] = _pending[i];
    }
    _pending.resize(kept);
    return 0;
}

} // namespace Quavelo
