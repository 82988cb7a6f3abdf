// Parsing and running input scripts.
#include "ui/ScriptedInput.h"

#include "platform/camera.h"
#include "platform/clock.h"
#include "platform/content_json.h"
#include "platform/engine.h"
#include "platform/file_io.h"
#include "platform/headless/backend_headless.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_raycaster.h"
#include "platform/prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/node_path.h"
#include "ui/HintRegistry.h"

#include <algorithm>
#include <cstdio>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Quavelo {
namespace {
// Plays a JSON list of input steps into the running game. Load reads a file, Parse turns it into
// steps and SetSteps resets the run; Tick, given the frame number, then starts the steps that are
// due and returns nonzero when one fails. Started steps become timed entries in _pending, which
// Tick sends as pointer or focus events once their frame comes. A script is either timed by
// absolute "frame" or chained by "after", never both. The video answer lives outside any instance,
// so loading another script does not reset it.
ScriptedInput::Video gVideo = ScriptedInput::Video::Grant;

// Ten years of absence: well past any offline cap, far from the date-time range's end, so a
// script cannot push the clock (and the saved background date) out of the calendar.
constexpr double MAX_FOCUS_LOST_SECONDS = 10.0 * 365.25 * 24 * 3600;

// Thrown by the Read helpers with the bare reason. Parse catches it and puts the file name and
// step index in front, so the helpers need to know neither.
struct StepError {
    std::string what;
};

// Reads a target from either a prefixed string or a two-number array. `field` only names the key
// in error messages.
ScriptedInput::Target ReadTarget(const nlohmann::json& j, const char* field) {
    ScriptedInput::Target t;
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The size check refuses a bare "ui:" with no path, which then falls through to the
        // unknown target error. The same holds for "scene:" and "hint:".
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
        if (s == "hint" || (s.starts_with("hint:") && s.size() > 5)) {
            t.kind = ScriptedInput::Target::Kind::Hint;
            // An empty path stands for whichever hint is drawn; Resolve tests for it. "hint:Shop"
            // keeps "Shop" as the tutorial name.
            t.path = s == "hint" ? std::string() : s.substr(5);
            return t;
        }
        throw StepError{fmt::format("\"{}\": unknown target \"{}\" (ui:<path>, scene:<path>, "
                                    "hint, hint:<tutorial> or [x, y])",
                                    field, s)};
    }
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        t.kind = ScriptedInput::Target::Kind::Point;
        t.point = {j[0].get<float>(), j[1].get<float>()};
        return t;
    }
    throw StepError{fmt::format("\"{}\": expected a target, got {}", field, j.dump())};
}

ScriptedInput::Wait ReadWait(const nlohmann::json& j) {
    ScriptedInput::Wait w;
    if (!j.is_string()) throw StepError{"\"wait\": expected a condition text"};
    // The full text is kept beside the parsed form because the log and the error messages quote
    // it.
    w.text = j.get<std::string>();
    const std::string& c = w.text;
    auto tail = [&c](std::size_t n) { return c.substr(n); };
    if (c == "hint") {
        w.kind = ScriptedInput::Wait::Kind::Hint;
    } else if (c.starts_with("hint:") && c.size() > 5) {
        w.kind = ScriptedInput::Wait::Kind::Hint;
        w.name = tail(5);
    } else if (c.starts_with("started:") && c.size() > 8) {
        w.kind = ScriptedInput::Wait::Kind::Started;
        w.name = tail(8);
    } else if (c.starts_with("completed:") && c.size() > 10) {
        w.kind = ScriptedInput::Wait::Kind::Completed;
        w.name = tail(10);
    } else if (c.starts_with("shown:")) {
        w.kind = ScriptedInput::Wait::Kind::Shown;
        // The rest is parsed as an ordinary target: "shown:ui:Menu/Shop" passes on "ui:Menu/Shop",
        // which gives kind Ui and path "Menu/Shop". A hint target parses too but is refused below,
        // since WaitMet looks the path up as a node.
        w.target = ReadTarget(nlohmann::json(tail(6)), "wait");
        if (w.target.kind != ScriptedInput::Target::Kind::Ui &&
            w.target.kind != ScriptedInput::Target::Kind::Scene)
            throw StepError{"\"wait\": \"shown:\" takes a ui: or scene: target"};
    } else {
        throw StepError{fmt::format("\"wait\": unknown condition \"{}\" (hint, hint:<tutorial>, "
                                    "started:<tutorial>, completed:<tutorial>, shown:<target>)",
                                    c)};
    }
    return w;
}

// Reads one step in the style Parse found for the whole script, so a step in the other style is an
// error. Only the timing field of that style is set; SetSteps later tells the styles apart by
// `after`.
ScriptedInput::Step ReadStep(const nlohmann::json& j, bool sequential) {
    using Step = ScriptedInput::Step;
    if (!j.is_object()) throw StepError{"expected an object"};
    Step s;
    if (sequential) {
        if (j.contains("frame"))
            throw StepError{"\"frame\": a script written with \"after\" runs in file order; use "
                            "\"after\" in every step"};
        if (!j.contains("after") || !j["after"].is_number_integer() ||
            j["after"].get<long long>() < 0)
            throw StepError{"\"after\": expected a non-negative integer"};
        s.after = j["after"].get<std::int64_t>();
    } else {
        if (!j.contains("frame") || !j["frame"].is_number_integer() ||
            j["frame"].get<long long>() < 0)
            throw StepError{"\"frame\": expected a non-negative integer"};
        s.frame = j["frame"].get<std::int64_t>();
    }
    // Checked before the key loop, which skips "max_frames" as a non-action key and would
    // otherwise let it pass unnoticed on a tap.
    if (j.contains("max_frames") && !j.contains("wait"))
        throw StepError{"\"max_frames\": only a \"wait\" step takes it"};
    int actions = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "frame" || key == "after" || key == "max_frames") continue;
        // Counts each key that is not a timing key. The total must end at one, so a step with both
        // "tap" and "press" is refused, and so is one holding nothing but its timing.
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
            // Refuses extra keys, so a misspelt one is reported instead of being ignored.
            for (auto k = d.begin(); k != d.end(); ++k)
                if (k.key() != "from" && k.key() != "by" && k.key() != "frames")
                    throw StepError{fmt::format("\"drag\": unknown key \"{}\"", k.key())};
            s.target = ReadTarget(d["from"], "from");
            const auto& by = d["by"];
            if (!by.is_array() || by.size() != 2 || !by[0].is_number() || !by[1].is_number())
                throw StepError{"\"by\": expected [dx, dy]"};
            s.by = {by[0].get<float>(), by[1].get<float>()};
            // The lower bound matters because the drag is split by dividing by `frames`. The upper
            // bound limits how many move events a single step can queue, as there is one for each
            // frame.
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
            // The range tests are negated comparisons so that NaN, for which both comparisons are
            // false, is refused as well. The size test rules out any key beside "lost".
            if (!f.is_object() || f.size() != 1 || !f.contains("lost") || !f["lost"].is_number() ||
                !(f["lost"].get<double>() >= 0.0) ||
                !(f["lost"].get<double>() <= MAX_FOCUS_LOST_SECONDS))
                throw StepError{fmt::format("\"focus\": expected {{\"lost\": seconds in [0, {}]}}",
                                            MAX_FOCUS_LOST_SECONDS)};
            s.focusLostSeconds = f["lost"].get<double>();
        } else if (key == "wait") {
            s.action = Step::Action::Wait;
            s.wait = ReadWait(*it);
            if (j.contains("max_frames")) {
                const auto& m = j["max_frames"];
                // At least one frame is required. Without the key the wait keeps the default limit
                // of its type.
                if (!m.is_number_integer() || m.get<long long>() < 1)
                    throw StepError{"\"max_frames\": expected a positive integer"};
                s.wait.maxFrames = m.get<std::int64_t>();
            }
        } else if (key == "quit") {
            if (!it->is_boolean() || !it->get<bool>()) throw StepError{"\"quit\": expected true"};
            s.action = Step::Action::Quit;
        } else {
            throw StepError{fmt::format("unknown action \"{}\"", key)};
        }
    }
    if (actions != 1) throw StepError{"expected exactly one action"};
    return s;
}
} // namespace

// Returns an error text, or nothing on success. `out` is assigned only after every step was read,
// so a failed parse leaves it untouched.
std::optional<std::string> ScriptedInput::Parse(std::string_view json, const std::string& file,
                                                std::vector<Step>& out) {
    nlohmann::json doc;
    if (std::string error = platform::ParseJsonBounded(json, doc); !error.empty())
        return fmt::format("{}: {}", file, error);
    if (!doc.is_array()) return fmt::format("{}: expected an array of steps", file);
    std::vector<Step> steps;
    bool sequential = false;
    // One "after" anywhere makes the whole script sequential, which has to be known before the
    // first step is read. A "frame" step in such a file is then reported by ReadStep.
    for (const auto& step : doc)
        if (step.is_object() && step.contains("after")) sequential = true;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        try {
            steps.push_back(ReadStep(doc[i], sequential));
        } catch (const StepError& e) {
            // The index in the message counts from zero, as it does in the run-time messages.
            return fmt::format("{}: step {}: {}", file, i, e.what);
        }
        // Both actions are handled by TickSequential only; in a script timed by "frame" they would
        // pass through Tick without effect.
        if (!sequential && (steps.back().action == Step::Action::Wait ||
                            steps.back().action == Step::Action::Quit))
            return fmt::format("{}: step {}: \"wait\" and \"quit\" steps are written with "
                               "\"after\"",
                               file, i);
    }
    if (sequential) {
        // Left in file order on purpose: each step is timed from the end of the one before it, and
        // `frame` was not read for these.
        out = std::move(steps);
        return std::nullopt;
    }
    // Steps run in frame order; equal frames keep the file's order.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    out = std::move(steps);
    return std::nullopt;
}

// Returns an error text, or nothing once the steps are installed. SetSteps is reached only after a
// clean parse, so a bad script does not replace the steps already held.
std::optional<std::string> ScriptedInput::Load(const std::string& path) {
    std::string text;
    if (platform::Result r = platform::ReadWholeFile(path, text, platform::LinkPolicy::Follow); !r)
        return fmt::format("{}: cannot read the script ({})", path, r.error());
    _file = path;
    std::vector<Step> steps;
    // Keys and file names are quoted back to a terminal.
    if (auto error = Parse(text, path, steps)) return platform::EscapeForLog(*error);
    SetSteps(std::move(steps));
    return std::nullopt;
}

// Restarts the run from the first step and drops events still queued from earlier steps, including
// the release of a press in progress.
void ScriptedInput::SetSteps(std::vector<Step> steps) {
    _steps = std::move(steps);
    _pending.clear();
    _pending.reserve(64);
    _next = 0;
    // The first step decides for all, which relies on every step sharing one style; Parse ensures
    // that. An empty list counts as not sequential and is finished at once.
    _sequential = !_steps.empty() && _steps.front().after >= 0;
    _lastEnd = 0;
    // A negative value means that no wait has begun; TickSequential stores the frame when it first
    // reaches a wait step.
    _waitSince = -1;
    _quit = false;
}

// A step counts as run once it has been started, even if its events are still queued. An unmet
// wait keeps _next on itself, so it is the step reported.
std::optional<std::size_t> ScriptedInput::FirstUnrunStep() const {
    if (_next < _steps.size()) return _next;
    return std::nullopt;
}

std::string ScriptedInput::UnrunMessage() const {
    auto first = FirstUnrunStep();
    if (!first) return {};
    const Step& s = _steps[*first];
    const char* what = "tap";
    switch (s.action) {
    case Step::Action::Tap:
        what = "tap";
        break;
    case Step::Action::Press:
        what = "press";
        break;
    case Step::Action::Release:
        what = "release";
        break;
    case Step::Action::Drag:
        what = "drag";
        break;
    case Step::Action::Video:
        what = "video";
        break;
    case Step::Action::Focus:
        what = "focus";
        break;
    case Step::Action::Wait:
        what = "wait";
        break;
    case Step::Action::Quit:
        what = "quit";
        break;
    }
    // The zero-based index doubles as the number of steps already run: if step 3 is the first not
    // run, steps 0, 1 and 2 were, giving "3 of 8 steps ran". A wait also quotes its condition.
    return fmt::format("{}: step {} ({}{}) not run: the run ended first ({} of {} steps ran)",
                       _file.empty() ? "script" : _file, *first, what,
                       s.action == Step::Action::Wait ? " \"" + s.wait.text + "\"" : "", *first,
                       _steps.size());
}

// Stricter than having no unrun step: the queue must be empty too, so the last tap is not finished
// until its release has been sent.
bool ScriptedInput::Finished() const {
    return _next >= _steps.size() && _pending.empty();
}

ScriptedInput::Video ScriptedInput::VideoAnswer() {
    return gVideo;
}

// Turns a target into a screen position at the moment of the call, or nothing when it cannot be
// found. Points are returned unchanged, and the callers treat an empty result as a script error.
std::optional<platform::Vector2> ScriptedInput::Resolve(const Target& target) {
    if (target.kind == Target::Kind::Point) return target.point;
    if (target.kind == Target::Kind::Hint)
        return target.path.empty() ? HintRegistry::Drawn() : HintRegistry::Drawn(target.path);
    platform::GameObject* o = platform::ui::FindNodeByPath(target.path);
    // A node already marked for destruction counts as missing, so a step does not aim at something
    // about to vanish.
    if (o == nullptr || o->IsDestroyRequested()) return std::nullopt;
    if (target.kind == Target::Kind::Ui) {
        auto rect = platform::ui::NodeScreenRect(*o);
        if (!rect) return std::nullopt;
        return rect->center();
    }
    platform::Vector3 world = o->transform().position();
    // The centre of the collider's bounds is preferred to the object's origin, which may lie
    // outside the shape that a pointer ray has to hit.
    if (auto* collider = o->GetComponent<platform::physics::Collider>())
        world = collider->WorldBounds().center;
    if (platform::Camera* cam = platform::Camera::main()) {
        platform::Vector3 s = cam->WorldToScreenPoint(world);
        return platform::Vector2(s.x, s.y);
    }
    // Without a main camera the first physics raycaster does the projection; with neither, the
    // target cannot be placed on the screen.
    auto raycasters = platform::physics::PhysicsRaycaster::All();
    if (raycasters.empty()) return std::nullopt;
    platform::Vector3 s = raycasters.front()->WorldToScreenPoint(world);
    return platform::Vector2(s.x, s.y);
}

// Phase 0 is down, 1 is move and anything else is up. Phases 3 and 4 are focus changes, which Tick
// routes to SendFocus before this is reached.
void ScriptedInput::Send(int phase, platform::Vector2 position) {
    platform::PointerEvent e;
    e.id = POINTER_ID;
    e.position = position;
    e.phase = phase == 0   ? platform::PointerPhase::Down
              : phase == 1 ? platform::PointerPhase::Move
                           : platform::PointerPhase::Up;
    platform::Engine* engine = platform::Engine::Current();
    // A headless run gets the event through its backend, and returning here keeps it from being
    // delivered a second time below.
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

// Reports to both the log and stderr and returns the exit code, which Tick hands straight to its
// caller. Events still queued for that frame are then not sent.
int ScriptedInput::Fail(const std::string& what) {
    platform::Log::Error("script", what);
    std::fprintf(stderr, "%s\n", what.c_str());
    return EXIT_SCRIPT_ERROR;
}

// Tests the condition once and changes nothing, so it can be asked again each frame. For the
// tutorial conditions a preference that was never written reads as 0 and counts as not met.
bool ScriptedInput::WaitMet(const Wait& wait) {
    switch (wait.kind) {
    case Wait::Kind::Hint:
        return (wait.name.empty() ? HintRegistry::Drawn() : HintRegistry::Drawn(wait.name))
            .has_value();
    case Wait::Kind::Started:
        // A tutorial's start marks it unlocked.
        return platform::PrefsStore::Instance().GetInt("TutorialLockedKey" + wait.name, 0) == 1;
    case Wait::Kind::Completed:
        return platform::PrefsStore::Instance().GetInt("TutorialCompletedKey" + wait.name, 0) == 1;
    case Wait::Kind::Shown: {
        platform::GameObject* o = platform::ui::FindNodeByPath(wait.target.path);
        // Existing is not enough: an inactive parent also keeps the condition unmet. Ui and scene
        // targets are looked up the same way.
        return o != nullptr && !o->IsDestroyRequested() && o->activeInHierarchy();
    }
    }
    return false;
}

// Queues the pointer events of one step and returns the frame of its last event, from which the
// next step's "after" counts. Nothing is returned, and nothing queued, when the target cannot be
// found.
std::optional<std::int64_t> ScriptedInput::Schedule(const Step& s, std::size_t index,
                                                    std::int64_t frame) {
    // Resolved once for the whole gesture, so the release of a tap lands where it was pressed even
    // if the target has moved by then.
    auto at = Resolve(s.target);
    if (!at) return std::nullopt;
    switch (s.action) {
    case Step::Action::Tap:
        _pending.push_back({frame, 0, *at, index});
        _pending.push_back({frame + 1, 2, *at, index});
        return frame + 1;
    case Step::Action::Press:
        _pending.push_back({frame, 0, *at, index});
        return frame;
    case Step::Action::Release:
        _pending.push_back({frame, 2, *at, index});
        return frame;
    case Step::Action::Drag:
        _pending.push_back({frame, 0, *at, index});
        for (int i = 1; i <= s.frames; ++i) {
            // Each move is a fraction of the whole offset from the start. With `by` (100, 0) and 4
            // frames the moves reach 25, 50, 75 and 100 on the four frames after the press.
            float k = static_cast<float>(i) / static_cast<float>(s.frames);
            _pending.push_back({frame + i, 1, *at + s.by * k, index});
        }
        // Shares its frame with the last move but is queued after it, so the pointer arrives
        // before it lifts.
        _pending.push_back({frame + s.frames, 2, *at + s.by, index});
        return frame + s.frames;
    default:
        return frame;
    }
}

// Starts as many steps as the current frame allows, in file order. Returns nonzero only when a
// wait runs out or a target is missing.
int ScriptedInput::TickSequential(std::int64_t frame) {
    while (_next < _steps.size()) {
        const Step& s = _steps[_next];
        const std::size_t index = _next;
        // Counted from the end of the previous step. A tap started at frame 10 ends at 11, so a
        // next step with "after" 5 starts at 16.
        if (frame < _lastEnd + s.after) break;
        const std::string file = _file.empty() ? "script" : _file;
        if (s.action == Step::Action::Wait) {
            if (_waitSince < 0) _waitSince = frame;
            if (!WaitMet(s.wait)) {
                // The limit counts from the first check, not from the previous step's end. A wait
                // first checked at frame 100 with a limit of 60 is still tried at 160 and fails
                // there if unmet.
                if (frame - _waitSince >= s.wait.maxFrames)
                    return Fail(fmt::format("script: step {}: wait \"{}\" not met within {} frames",
                                            index, s.wait.text, s.wait.maxFrames));
                break;
            }
            platform::Log::Infof("script", "step {}: wait \"{}\" met after {} frames", index,
                                 s.wait.text, frame - _waitSince);
            _waitSince = -1;
            // The wait ends on this very frame, so a following step with "after" 0 starts within
            // the same call.
            _lastEnd = frame;
            ++_next;
            continue;
        }
        // Advanced before the step is carried out because the branches below leave by `continue`
        // or `return`; `index` keeps the number for messages.
        ++_next;
        switch (s.action) {
        case Step::Action::Quit:
            platform::Log::Infof("script", "step {}: quit", index);
            // The runner ends the run the normal way (saves, flush) before the next frame.
            _quit = true;
            _lastEnd = frame;
            return 0;
        case Step::Action::Video:
            gVideo = s.video;
            _lastEnd = frame;
            continue;
        case Step::Action::Focus:
            platform::Log::Infof("script", "step {}: focus lost for {} s", index,
                                 s.focusLostSeconds);
            // Loss and return are one frame apart, however long the absence: 3 is the loss, 4 the
            // return carrying the seconds.
            _pending.push_back({frame, 3, {}, index, 0.0});
            _pending.push_back({frame + 1, 4, {}, index, s.focusLostSeconds});
            _lastEnd = frame + 1;
            continue;
        default:
            break;
        }
        auto end = Schedule(s, index, frame);
        if (!end) {
            if (s.target.kind == Target::Kind::Hint)
                return Fail(fmt::format("{}: step {}: no hint{} is drawn", file, index,
                                        s.target.path.empty() ? "" : " of " + s.target.path));
            return Fail(
                fmt::format("{}: step {}: target \"{}\" not found", file, index, s.target.path));
        }
        _lastEnd = *end;
    }
    return 0;
}

// Starts due steps first and sends due events second, so a step's press goes out in the frame that
// starts it. It also means that a target is resolved before this frame's queued events have had
// any effect.
int ScriptedInput::Tick(std::int64_t frame) {
    if (_sequential) {
        if (int rc = TickSequential(frame); rc != 0) return rc;
    }
    // Uses "at or before", so steps whose frame was passed over still run. Their events are timed
    // from the current frame, not from the one in the script.
    while (!_sequential && _next < _steps.size() && _steps[_next].frame <= frame) {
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
            if (s.target.kind == Target::Kind::Hint)
                return Fail(fmt::format("{}: step {}: no hint{} is drawn",
                                        _file.empty() ? "script" : _file, index,
                                        s.target.path.empty() ? "" : " of " + s.target.path));
            return Fail(fmt::format("{}: step {}: target \"{}\" not found",
                                    _file.empty() ? "script" : _file, index, s.target.path));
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
        case Step::Action::Wait:
        case Step::Action::Quit:
            break;
        }
    }
    // Due events in the order they were scheduled.
    std::size_t kept = 0;
    // Sends due entries and moves the rest to the front in one pass, keeping their order. For
    // entries due at 10, 11 and 10, frame 10 sends the first and third and leaves the second in
    // slot 0. `kept` never exceeds `i`, so no unread entry is overwritten.
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        if (_pending[i].frame <= frame && _pending[i].phase >= 3)
            SendFocus(_pending[i].phase == 4, _pending[i].seconds);
        else if (_pending[i].frame <= frame)
            Send(_pending[i].phase, _pending[i].position);
        else
            _pending[kept++] = _pending[i];
    }
    // Cuts off the leftover tail, whose entries were either sent or copied forward; without it
    // they would be handled again on the next call.
    _pending.resize(kept);
    return 0;
}

} // namespace Quavelo
