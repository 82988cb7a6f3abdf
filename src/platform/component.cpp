// Component accessors and routine ownership: start, stop and the bookkeeping of ended routines.
#include "platform/component.h"

#include "platform/lifecycle.h"
#include "platform/log.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace platform {

// Reaches the owning object for a component and keeps the list of routines started on it.
// StartRoutine gives each routine an id, stores it and runs it at once through the lifecycle code;
// the stop and query methods later find it by searching the list for that id. A stop request is
// flagged in the routine's root state, so an entry can still be listed after it has ceased to
// count as running.
Component::~Component() {
    // Frames hold locals that may point at this component: end them first.
    for (auto& r : _routines) r.Reset();
}

Transform& Component::transform() const {
    return _gameObject->transform();
}

const std::string& Component::name() const {
    return _gameObject->name();
}

// typeid sees the dynamic type, so a derived component reports its own class. The search for "::"
// starts at the first '<': "game::Pool<game::Item>" gives "Pool<game::Item>". If demangling fails,
// the raw name is used.
std::string Component::TypeName() const {
    const char* raw = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : raw;
    // Drop namespaces, but not inside template arguments.
    std::size_t angle = full.find('<');
    std::size_t cut = full.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

// The flag is stored before Sync so that the lifecycle code sees the new state; setting the same
// value again triggers nothing.
void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    detail::Lifecycle::Sync(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.IsValid()) return {};
    if (_destroyed || !_gameObject->activeInHierarchy()) {
        Log::Errorf("engine", "routine of {} not started: object '{}' is inactive", TypeName(),
                    name());
        return {};
    }
    // One counter serves all components, so a handle from one component matches no routine of
    // another.
    static std::uint64_t nextId = 0;
    auto h = routine.RawHandle();
    auto& s = h.promise().rootState;
    s.owner = this;
    s.id = ++nextId;
    s.leaf = h;
    // Taken before the resume, because the routine may run to its end there; its promise is not
    // read afterwards.
    const RoutineHandle handle{s.id};
    // Reported only when the list goes from empty to non-empty.
    if (_routines.empty()) detail::Lifecycle::StructureChanged();
    _routines.push_back(std::move(routine));
    detail::Lifecycle::ResumeRoutine(*this, _routines.size() - 1);
    return handle;
}

void Component::StopRoutine(RoutineHandle handle) {
    if (!handle.IsValid()) return;
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        auto h = _routines[i].RawHandle();
        if (h && h.promise().rootState.id == handle.id) {
            detail::Lifecycle::StopRoutineAt(*this, i);
            return;
        }
    }
}

void Component::StopAllRoutines() {
    for (std::size_t i = 0; i < _routines.size(); ++i) detail::Lifecycle::StopRoutineAt(*this, i);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    if (!handle.IsValid()) return false;
    for (const auto& r : _routines) {
        auto h = r.RawHandle();
        // A routine asked to stop counts as not running, even while its entry remains.
        if (h && h.promise().rootState.id == handle.id) return !h.promise().rootState.stopRequested;
    }
    return false;
}

std::size_t Component::RunningRoutineCount() const {
    std::size_t n = 0;
    for (const auto& r : _routines) {
        auto h = r.RawHandle();
        if (h && !h.promise().rootState.stopRequested) ++n;
    }
    return n;
}

} // namespace platform
