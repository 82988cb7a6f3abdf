// Reading animator controllers and stepping their state machines.
#include "platform/animator.h"

#include "platform/assets.h"
#include "platform/content_json.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"
#include "platform/transform.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace platform {
namespace {

// Returns the first match, or -1 for none. Transition uses the same -1 for "any state" and "no
// condition", so the result of a failed search must be checked before it is stored there.
template <class T, class F>
int IndexOf(const std::vector<T>& list, F&& matches) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (matches(list[i])) return static_cast<int>(i);
    return -1;
}

} // namespace

int AnimatorController::StateIndex(std::string_view name) const {
    return IndexOf(states, [&](const State& s) { return s.name == name; });
}
int AnimatorController::TriggerIndex(std::string_view name) const {
    return IndexOf(triggers, [&](const std::string& s) { return s == name; });
}
int AnimatorController::BoolIndex(std::string_view name) const {
    return IndexOf(bools, [&](const std::string& s) { return s == name; });
}

// Triggers, bools and states are read before transitions because a transition names them and is
// stored with their indices. Entries are appended to `out`, so it should come in empty.
void ReadContent(const ContentReader& r, AnimatorController& out) {
    r.ExpectObject();
    r.Optional("triggers", out.triggers);
    if (r.HasValue("bools")) {
        const ContentReader list = r.Child("bools");
        list.ExpectArray();
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const ContentReader b = list.Element(i);
            std::string name;
            bool value = false;
            b.Field("name", name);
            b.Optional("default", value);
            b.Done();
            // Both lists grow together, so one index finds a bool's name and its default.
            out.bools.push_back(name);
            out.boolDefaults.push_back(value);
        }
    }
    r.Consume("bools");
    const ContentReader states = r.Child("states");
    states.ExpectArray();
    if (states.Size() == 0) states.Fail("an animator needs at least one state");
    for (std::size_t i = 0; i < states.Size(); ++i) {
        const ContentReader s = states.Element(i);
        AnimatorController::State state;
        s.Field("name", state.name);
        s.Optional("length", state.length);
        // Written as a negated comparison so that NaN is refused too. Step divides by this length.
        if (!(state.length > 0.0f)) s.Child("length").Fail("a clip length must be positive");
        s.Optional("loop", state.loop);
        // The state is not in the list yet, so this finds only earlier states. Lookups by name
        // return the first match, which would leave a second one unreachable by name.
        if (out.StateIndex(state.name) >= 0) s.Child("name").Fail("a second state of this name");
        if (s.HasValue("events")) {
            const ContentReader events = s.Child("events");
            events.ExpectArray();
            for (std::size_t e = 0; e < events.Size(); ++e) {
                const ContentReader ev = events.Element(e);
                AnimatorController::EventMark mark;
                ev.Field("time", mark.time);
                ev.Field("name", mark.name);
                ev.Done();
                if (mark.time < 0.0f || mark.time > 1.0f)
                    ev.Child("time").Fail("an event mark lies in [0, 1]");
                state.events.push_back(std::move(mark));
            }
            // FireEvents walks the marks in list order, so they must ascend for events to fire in
            // time order. The stable sort keeps marks of equal time in the order they were
            // authored.
            std::stable_sort(state.events.begin(), state.events.end(),
                             [](const auto& a, const auto& b) { return a.time < b.time; });
        }
        s.Consume("events");
        if (s.HasValue("keys")) {
            const ContentReader tracks = s.Child("keys");
            tracks.ExpectArray();
            for (std::size_t k = 0; k < tracks.Size(); ++k) {
                const ContentReader t = tracks.Element(k);
                AnimatorController::Track track;
                t.Optional("node", track.node);
                std::string property;
                t.Field("property", property);
                // Counts the values after the time, so a position key such as [0.5, 1, 2, 3] has
                // four numbers and an alpha key such as [0.5, 1] has two.
                std::size_t width = 3;
                if (property == "position")
                    track.property = AnimatorController::Property::Position;
                else if (property == "rotation")
                    track.property = AnimatorController::Property::Rotation;
                else if (property == "scale")
                    track.property = AnimatorController::Property::Scale;
                else if (property == "alpha") {
                    track.property = AnimatorController::Property::Alpha;
                    width = 1;
                } else
                    t.Child("property")
                        .Expected("\"position\", \"rotation\", \"scale\" or \"alpha\"");
                t.Field("keys", track.keys);
                t.Done();
                if (track.keys.empty()) t.Child("keys").Fail("a key track needs keys");
                float last = -1.0f;
                for (std::size_t q = 0; q < track.keys.size(); ++q) {
                    const ContentReader key = t.Child("keys").Element(q);
                    if (track.keys[q].size() != width + 1)
                        key.Fail(fmt::format("a key is [time, {} value{}]", width,
                                             width == 1 ? "" : "s"));
                    // Equal times pass. Two keys at 0.5 make a sudden step: ApplyKeys uses the
                    // later one from 0.5 onwards.
                    if (track.keys[q][0] < last) key.Fail("key times must ascend");
                    last = track.keys[q][0];
                }
                state.tracks.push_back(std::move(track));
            }
        }
        s.Consume("keys");
        s.Done();
        out.states.push_back(std::move(state));
    }
    r.Consume("states");
    // Without "defaultState" the first state in the file is the default.
    std::string defaultState = out.states.front().name;
    r.Optional("defaultState", defaultState);
    out.defaultState = out.StateIndex(defaultState);
    if (out.defaultState < 0) r.Child("defaultState").Fail("no state of this name");
    if (r.HasValue("transitions")) {
        const ContentReader list = r.Child("transitions");
        list.ExpectArray();
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const ContentReader t = list.Element(i);
            AnimatorController::Transition tr;
            std::string from, to, trigger, boolean;
            t.Field("from", from);
            t.Field("to", to);
            t.Optional("trigger", trigger);
            t.Optional("bool", boolean);
            t.Optional("value", tr.value);
            t.Optional("exitTime", tr.exitTime);
            t.Done();
            // "Any" and an unknown name both come out as -1, so the check below has to look at the
            // text as well.
            tr.from = from == "Any" ? -1 : out.StateIndex(from);
            if (from != "Any" && tr.from < 0) t.Child("from").Fail("no state of this name");
            tr.to = out.StateIndex(to);
            if (tr.to < 0) t.Child("to").Fail("no state of this name");
            if (!trigger.empty()) {
                tr.trigger = out.TriggerIndex(trigger);
                if (tr.trigger < 0) t.Child("trigger").Fail("not one of \"triggers\"");
            }
            if (!boolean.empty()) {
                tr.boolean = out.BoolIndex(boolean);
                if (tr.boolean < 0) t.Child("bool").Fail("not one of \"bools\"");
            }
            // With no condition at all, TakeTransition would accept the entry every time it was
            // reached. A negative exitTime means there is none.
            if (tr.trigger < 0 && tr.boolean < 0 && tr.exitTime < 0.0f)
                t.Fail("a transition needs a \"trigger\", a \"bool\" or an \"exitTime\"");
            // File order is priority, since TakeTransition takes the first entry that fits.
            out.transitions.push_back(tr);
        }
    }
    r.Consume("transitions");
    r.Done();
}

// A refused asset throws before SetController is reached, so the previous controller and its state
// stay in force.
bool Animator::Load(const std::string& resourcePath) {
    try {
        SetController(Assets::Library().Load<AnimatorController>(resourcePath));
        return true;
    } catch (const ContentError& e) {
        Log::Errorf("animator", "'{}': {}", name(), e.what());
        return false;
    }
}

// Null is accepted and leaves the animator without a state, in which case Step does nothing.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    std::size_t tracks = 0;
    if (_controller)
        for (const auto& s : _controller->states) tracks = std::max(tracks, s.tracks.size());
    // Reserves for the state with the most tracks, so Enter can refill the list without
    // allocating. States with 2, 5 and 0 tracks reserve 5.
    _nodes.reserve(tracks);
    Rebind();
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    if (!_controller || _state < 0) return none;
    return _controller->states[static_cast<std::size_t>(_state)].name;
}

// The trigger stays set until a transition uses it, or until ResetTrigger or Rebind clears it.
// Nothing moves here; the next TakeTransition looks at it.
void Animator::SetTrigger(std::string_view name) {
    const int i = _controller ? _controller->TriggerIndex(name) : -1;
    if (i < 0) {
        Log::Warningf("animator", "'{}': no trigger \"{}\"", this->name(), name);
        return;
    }
    _triggers[static_cast<std::size_t>(i)] = true;
}

void Animator::ResetTrigger(std::string_view name) {
    const int i = _controller ? _controller->TriggerIndex(name) : -1;
    if (i >= 0) _triggers[static_cast<std::size_t>(i)] = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const int i = _controller ? _controller->TriggerIndex(name) : -1;
    return i >= 0 && _triggers[static_cast<std::size_t>(i)];
}

// Unlike a trigger, a bool is not used up by the transition that tests it.
void Animator::SetBool(std::string_view name, bool value) {
    const int i = _controller ? _controller->BoolIndex(name) : -1;
    if (i < 0) {
        Log::Warningf("animator", "'{}': no bool \"{}\"", this->name(), name);
        return;
    }
    _bools[static_cast<std::size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = _controller ? _controller->BoolIndex(name) : -1;
    return i >= 0 && _bools[static_cast<std::size_t>(i)];
}

// Enters the state at once, without looking at transitions or clearing triggers. Naming the
// current state restarts it.
void Animator::Play(std::string_view state, float normalizedTime) {
    const int i = _controller ? _controller->StateIndex(state) : -1;
    if (i < 0) {
        Log::Warningf("animator", "'{}': no state \"{}\"", name(), state);
        return;
    }
    // An infinite time in a looping state would make ApplyKeys subtract infinity from infinity and
    // pose the nodes with NaN.
    if (!std::isfinite(normalizedTime)) normalizedTime = 0.0f;
    Enter(i, std::max(0.0f, normalizedTime));
}

// Event handlers and state behaviours stay registered. Entering the default state also calls the
// behaviours registered for it.
void Animator::Rebind() {
    if (!_controller) {
        _state = -1;
        return;
    }
    _triggers.assign(_controller->triggers.size(), false);
    _bools = _controller->boolDefaults;
    // Covers a controller whose defaults list is shorter than its bools; the missing ones start
    // false.
    _bools.resize(_controller->bools.size(), false);
    Enter(_controller->defaultState, 0.0f);
}

// `owner` serves as a key for RemoveEventHandlers. Several handlers may share a name, and
// FireEvents calls them in the order they were added.
void Animator::AddEventHandler(std::string name, const void* owner, EventHandler handler) {
    _handlers.push_back({std::move(name), owner, std::move(handler)});
}

void Animator::RemoveEventHandlers(const void* owner) {
    std::erase_if(_handlers, [&](const Handler& h) { return h.owner == owner; });
}

// The name becomes an index here, so the controller must be set before a behaviour is added.
void Animator::AddStateEnter(std::string_view state, const void* owner, StateEnter behaviour) {
    const int i = _controller ? _controller->StateIndex(state) : -1;
    if (i < 0) {
        Log::Warningf("animator", "'{}': no state \"{}\" for a state behaviour", name(), state);
        return;
    }
    _behaviours.push_back({i, owner, std::move(behaviour)});
}

void Animator::RemoveStateEnters(const void* owner) {
    std::erase_if(_behaviours, [&](const Behaviour& b) { return b.owner == owner; });
}

// The order matters: state and time first, then the nodes, then the pose, and the behaviours last,
// so that they see the new state already in place.
void Animator::Enter(int state, float normalizedTime) {
    _state = state;
    // Lets FireEvents include a mark lying exactly at the starting time, which it otherwise leaves
    // out.
    _fresh = true;
    const auto& s = _controller->states[static_cast<std::size_t>(state)];
    _normalizedTime = s.loop ? normalizedTime : std::min(normalizedTime, 1.0f);
    // Each track gets one entry, null included, so that ApplyKeys can use the same index for
    // tracks and nodes.
    _nodes.clear();
    for (const auto& track : s.tracks) {
        Transform* node = &transform();
        if (!track.node.empty()) node = transform().Find(track.node);
        _nodes.push_back(node);
    }
    // Poses the nodes immediately, so the new state shows even if no time passes in this step.
    ApplyKeys();
    // Behaviours may play another state; a copy of the count keeps the walk safe.
    const std::size_t count = _behaviours.size();
    for (std::size_t i = 0; i < count && i < _behaviours.size(); ++i) {
        // Once a behaviour has moved on to another state, the remaining ones for this state are
        // skipped.
        if (_behaviours[i].state == state && _state == state) _behaviours[i].call(*this, state);
    }
}

void Animator::FireEvents(float from, float to) {
    // Every mark crossed in (from, to] fires once per crossing, laps included.
    const auto& s = _controller->states[static_cast<std::size_t>(_state)];
    // A finished clip that does not loop stays at 1, so `from` equals `to` and its marks do not
    // fire again.
    if (s.events.empty() || !(to > from)) return;
    const int state = _state;
    // Times count whole laps. With marks at 0.25 and 0.75, a looping step from 0.5 to 1.5 fires
    // 0.75 in lap 0 and 0.25 in lap 1 (at 1.25), then stops before lap 2.
    float lap = std::floor(from);
    // Equality counts: a step ending exactly at 1.0 fires the next lap's mark at 0, and the
    // following step, starting at 1.0, leaves it out.
    while (lap <= to) {
        for (const auto& mark : s.events) {
            const float at = lap + mark.time;
            // A mark at the very start fires on the state's first step.
            if (at < from || (at == from && !_fresh) || at > to) continue;
            for (std::size_t h = 0; h < _handlers.size(); ++h) {
                if (_handlers[h].name == mark.name) _handlers[h].call();
            }
            // A handler that changed the state ends this state's marks.
            if (_state != state || !_controller) return;
        }
        if (!s.loop) break;
        lap += 1.0f;
    }
}

void Animator::ApplyKeys() {
    const auto& s = _controller->states[static_cast<std::size_t>(_state)];
    if (s.tracks.empty()) return;
    // A loop at 2.25 laps samples its keys at 0.25; a clip that does not loop holds at 1.
    const float t =
        s.loop ? _normalizedTime - std::floor(_normalizedTime) : std::min(1.0f, _normalizedTime);
    for (std::size_t i = 0; i < s.tracks.size(); ++i) {
        Transform* node = i < _nodes.size() ? _nodes[i] : nullptr;
        if (node == nullptr) continue;
        const auto& keys = s.tracks[i].keys;
        // Finds the last key at or before `t`, staying on the first key when `t` lies before it.
        std::size_t k = 0;
        while (k + 1 < keys.size() && keys[k + 1][0] <= t) ++k;
        const auto& a = keys[k];
        const auto& b = k + 1 < keys.size() ? keys[k + 1] : keys[k];
        const float span = b[0] - a[0];
        // With alpha keys [0, 0] and [0.5, 1], `t` = 0.25 gives a weight of 0.5 and so an alpha of
        // 0.5. Before the first key the clamp holds the first value; after the last key the span
        // is 0 and the last value holds.
        const float w = span > 0.0f ? std::clamp((t - a[0]) / span, 0.0f, 1.0f) : 0.0f;
        auto value = [&](std::size_t c) { return a[c] + (b[c] - a[c]) * w; };
        switch (s.tracks[i].property) {
        case AnimatorController::Property::Position:
            node->SetLocalPosition({value(1), value(2), value(3)});
            break;
        case AnimatorController::Property::Rotation:
            // Each Euler angle is blended in degrees before conversion, so keys at 350 and 10 turn
            // back through 180, not across 0.
            node->SetLocalRotation(Quaternion(glm::radians(Vector3(value(1), value(2), value(3)))));
            break;
        case AnimatorController::Property::Scale:
            node->SetLocalScale({value(1), value(2), value(3)});
            break;
        case AnimatorController::Property::Alpha:
            // Kept even when the node has no sprite, so Alpha() still reports it. With several
            // alpha tracks, the last one applied sets it.
            _alpha = value(1);
            if (auto* sprite = node->gameObject().GetComponent<SpriteRenderer>())
                sprite->color.a = _alpha;
            break;
        }
    }
}

// Takes at most one transition per call. Every condition the entry sets must hold together.
bool Animator::TakeTransition() {
    const auto& s = _controller->states[static_cast<std::size_t>(_state)];
    for (const auto& tr : _controller->transitions) {
        if (tr.from >= 0 && tr.from != _state) continue;
        // Without this, an "Any" transition on a bool would restart its own target each time it
        // was checked while the bool held. One with a trigger may re-enter, because taking it uses
        // up the trigger.
        if (tr.from < 0 && tr.to == _state && tr.trigger < 0) continue;
        if (tr.trigger >= 0 && !_triggers[static_cast<std::size_t>(tr.trigger)]) continue;
        if (tr.boolean >= 0 && _bools[static_cast<std::size_t>(tr.boolean)] != tr.value) continue;
        if (tr.exitTime >= 0.0f) {
            // On a loop the laps count, so an exitTime of 2.5 waits for two and a half laps.
            const float reached = s.loop ? _normalizedTime : std::min(1.0f, _normalizedTime);
            if (reached < tr.exitTime) continue;
        }
        // Cleared only when the transition is taken, so an unmatched trigger keeps waiting.
        // Clearing before Enter lets a state behaviour set it again without losing it.
        if (tr.trigger >= 0) _triggers[static_cast<std::size_t>(tr.trigger)] = false;
        Enter(tr.to, 0.0f);
        return true;
    }
    return false;
}

// Transitions are checked before time advances, so a trigger set since the last step acts now, and
// again afterwards, so an exitTime reached in this step is taken in the same step.
void Animator::Step(float dt) {
    if (!_controller || _state < 0) return;
    // A few transitions per step at most, so two states that point at each other cannot spin.
    for (int i = 0; i < 4 && TakeTransition(); ++i) {}
    // A NaN or infinite speed stops the clip, as a negative one does.
    const float rate = std::max(0.0f, std::isfinite(speed) ? speed : 0.0f);
    // Placed after the first round of transitions, so a paused animator still changes state.
    if (!(dt > 0.0f) || rate == 0.0f) return;
    const auto& s = _controller->states[static_cast<std::size_t>(_state)];
    const float from = _normalizedTime;
    // Seconds become a share of the clip: 0.5 s at speed 1 in a clip of length 2 adds 0.25.
    float to = from + dt * rate / s.length;
    if (!s.loop) to = std::min(to, 1.0f);
    // Stored before the events fire, so handlers read the new time and a Play inside a handler is
    // not overwritten.
    _normalizedTime = to;
    FireEvents(from, to);
    _fresh = false;
    // A handler may have changed the state or removed the controller, so both are tested again.
    if (_controller && _state >= 0) ApplyKeys();
    for (int i = 0; i < 4 && _controller && TakeTransition(); ++i) {}
}

void Animator::Update() {
    Step(Time::deltaTime());
}

} // namespace platform
