// Component: the unit of game behaviour attached to a GameObject. The engine calls the virtual
// callbacks below in the frame order documented in engine.h; a component also owns the routines
// started on it. Routines survive disabling the component but stop when its object is
// deactivated or destroyed.
#pragma once

#include "platform/handle.h"
#include "platform/routine.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class GameObject;
class Transform;
class Component;

namespace detail {
struct Lifecycle;

// The per-frame hooks a component type overrides; the frame passes list only those that do.
enum HookBits : std::uint8_t {
    HOOK_FIXED_UPDATE = 1u << 0,
    HOOK_UPDATE = 1u << 1,
    HOOK_LATE_UPDATE = 1u << 2,
    HOOK_ALL = HOOK_FIXED_UPDATE | HOOK_UPDATE | HOOK_LATE_UPDATE,
};

// A hook counts as inherited only when T's is plainly Component's own; one redeclared anywhere
// below Component (a private or protected override too, which cannot be named from here)
// counts as overridden, so a doubt lists the component rather than dropping it.
template <class T>
concept InheritsFixedUpdate = requires {
    requires std::same_as<decltype(&T::FixedUpdate), void (Component::*)()>;
};
template <class T>
concept InheritsUpdate = requires {
    requires std::same_as<decltype(&T::Update), void (Component::*)()>;
};
template <class T>
concept InheritsLateUpdate = requires {
    requires std::same_as<decltype(&T::LateUpdate), void (Component::*)()>;
};

template <class T>
constexpr std::uint8_t HookMaskOf() {
    std::uint8_t mask = 0;
    if constexpr (!InheritsFixedUpdate<T>) mask |= HOOK_FIXED_UPDATE;
    if constexpr (!InheritsUpdate<T>) mask |= HOOK_UPDATE;
    if constexpr (!InheritsLateUpdate<T>) mask |= HOOK_LATE_UPDATE;
    return mask;
}
} // namespace detail

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    // The object's name, as log lines and lookups show it.
    const std::string& name() const;
    // The component's C++ class name without namespaces, for log lines.
    std::string TypeName() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and past OnEnable.
    bool isActiveAndEnabled() const { return _enableCalled; }

    // Runs `routine` synchronously up to its first wait. Refused (and logged) when the object
    // is inactive or being destroyed; then an invalid handle comes back.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;
    std::size_t RunningRoutineCount() const;

    template <class T>
    T* GetComponent() const;

    // Engine callbacks. An exception leaving one is caught, logged and counted by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

protected:
    // Runs once, right after the component is attached and before Awake (Awake may be held back
    // while a scene or template is being built, or while the object is inactive).
    virtual void OnCreated() {}

private:
    friend struct detail::Lifecycle;
    friend class GameObject;

    GameObject* _gameObject = nullptr;
    std::vector<Routine> _routines;
    std::size_t _deadRoutines = 0;
    // Which frame hooks the concrete type overrides; set when it is added to its object.
    std::uint8_t _hooks = detail::HOOK_ALL;
    bool _enabled = true;
    bool _awoken = false;
    bool _awakePending = false;
    bool _enableCalled = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyed = false;
};

} // namespace platform

// GameObject (and Component::GetComponent's body) live in object.h.
#include "platform/object.h"
