// State-machine animation of scene objects, authored in content/animators/<name>.json: states
// with a clip length, a loop flag, event marks at normalised times and optional keys that move
// the nodes the renderer draws; transitions on a trigger, a bool or the clip's end. Clip events
// call, by name, the handlers the object's components registered. Ticks on game time whether or
// not anything draws.
//
// {"defaultState": "Idle",
//  "triggers": ["Start"], "bools": [{"name": "Hoock", "default": false}],
//  "states": [{"name": "Idle", "length": 1, "loop": true,
//              "events": [{"time": 0.5, "name": "FireEvent"}],
//              "keys": [{"node": "Body", "property": "position", "keys": [[0, 0, 0, 0], [1, 0, 1,
//              0]]}]}],
//  "transitions": [{"from": "Idle", "to": "Fly", "trigger": "Start"},
//                  {"from": "Any", "to": "Idle", "bool": "Hoock", "value": false},
//                  {"from": "Land", "to": "Idle", "exitTime": 1}]}
#pragma once

#include "platform/component.h"
#include "platform/math.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ContentReader;
class Transform;

struct AnimatorController {
    enum class Property { Position, Rotation, Scale, Alpha };
    struct Track {
        std::string node; // child path under the animator's object; "" is the object itself
        Property property = Property::Position;
        // Each key: normalised time, then 3 values (position, euler degrees, scale) or 1 (alpha).
        std::vector<std::vector<float>> keys;
    };
    struct EventMark {
        float time = 0.0f;
        std::string name;
    };
    struct State {
        std::string name;
        float length = 1.0f;
        bool loop = false;
        std::vector<EventMark> events; // ascending by time
        std::vector<Track> tracks;
    };
    struct Transition {
        int from = -1; // -1: any state
        int to = 0;
        int trigger = -1;
        int boolean = -1;
        bool value = true;
        float exitTime = -1.0f; // >= 0: taken once the state's normalised time reaches it
    };
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::vector<std::string> triggers;
    std::vector<std::string> bools;
    std::vector<bool> boolDefaults;
    int defaultState = 0;

    int StateIndex(std::string_view name) const;
    int TriggerIndex(std::string_view name) const;
    int BoolIndex(std::string_view name) const;
};

void ReadContent(const ContentReader& r, AnimatorController& out);

class Animator : public Component {
public:
    // Called when a state is entered (after its time is set), as a state behaviour would be.
    using StateEnter = std::function<void(Animator&, int state)>;
    using EventHandler = std::function<void()>;

    // Playback speed; negative values are treated as 0.
    float speed = 1.0f;

    // "animators/helicopter"; false (and logged) when the asset is refused.
    bool Load(const std::string& resourcePath);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Jumps to `state` at `normalizedTime` (0..1, a loop wraps); unknown states are logged.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    // Back to the default state at time 0, triggers cleared and bools at their defaults.
    void Rebind();

    int CurrentState() const { return _state; }
    const std::string& CurrentStateName() const;
    // Time into the current state as a share of its clip (a loop counts whole laps: 2.5 is
    // half-way through the third).
    float NormalizedTime() const { return _normalizedTime; }
    float Alpha() const { return _alpha; }

    // Handlers on this object's components, called by clip events of that name.
    void AddEventHandler(std::string name, const void* owner, EventHandler handler);
    void RemoveEventHandlers(const void* owner);
    void AddStateEnter(std::string_view state, const void* owner, StateEnter behaviour);
    void RemoveStateEnters(const void* owner);

    // One step of `dt` seconds of game time (Update passes the frame time).
    void Step(float dt);

    void Update() override;

private:
    struct Handler {
        std::string name;
        const void* owner;
        EventHandler call;
    };
    struct Behaviour {
        int state;
        const void* owner;
        StateEnter call;
    };
    void Enter(int state, float normalizedTime);
    void FireEvents(float from, float to);
    void ApplyKeys();
    bool TakeTransition();
    Transform* NodeOf(std::size_t track);

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<bool> _triggers;
    std::vector<bool> _bools;
    std::vector<Handler> _handlers;
    std::vector<Behaviour> _behaviours;
    // Resolved nodes of the current state's tracks (null: not found, logged once).
    std::vector<Transform*> _nodes;
    int _state = -1;
    float _normalizedTime = 0.0f;
    float _alpha = 1.0f;
    bool _fresh = false;
};

} // namespace platform
