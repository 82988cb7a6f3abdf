// Component lifecycles and the per-frame passes over scenes, objects and components, in the
// deterministic order scene load order → object creation order → component order.
#include "platform/lifecycle.h"

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace platform::detail {
namespace {

// Drives components through Awake, OnEnable, Start, the update callbacks, routines and OnDestroy.
// Sync is the central step: it compares a component's flags with its object's active state, makes
// the callbacks that are due and queues Start. RunStarts must follow before a component takes part
// in the update passes, which skip anything not started. Destroyed objects leave empty slots in
// their scene and ended routines leave empty entries in their component, so running index loops
// stay valid until the compaction functions remove them. Queues hold weak Refs, so entries whose
// target has died read null.
std::int64_t gExceptions = 0;
// Nesting depth of BeginBuild calls. Above zero, newly attached components wait in gPendingAwake.
int gBuildDepth = 0;
std::vector<Ref<Component>> gPendingAwake;
std::vector<Ref<Component>> gStartQueue;
std::vector<Ref<GameObject>> gDestroyQueue;
// The component whose routine list a pass is walking; its list must not be compacted then.
const Component* gWalkingRoutinesOf = nullptr;
bool gScenesNeedCompaction = false;

// Bumped by every change that can add a component to a frame pass, drop one from it, or move
// it: enable and disable, Start, activation, destroy, scene moves and compaction, a routine
// list filling or emptying. A pass list built under an older value is rebuilt before use.
std::uint64_t gStructure = 1;

// A component's place in the walk order: scene, object slot, component index.
struct WalkKey {
    std::uint32_t scene = 0;
    std::uint32_t object = 0;
    std::uint32_t component = 0;
    auto operator<=>(const WalkKey&) const = default;
};

struct PassEntry {
    Component* component = nullptr;
    WalkKey key;
};

// The components one pass may call, in walk order. Each entry is checked again when its turn
// comes, so the list only has to hold everything the full walk would have called.
struct PassList {
    std::vector<PassEntry> entries;
    std::uint64_t builtAt = 0;
};

PassList gFixedUpdates;
PassList gUpdates;
PassList gLateUpdates;
PassList gRoutines;
std::int64_t gPassRebuilds = 0;

// Rethrowing is the standard way to reach the object behind an exception_ptr.
std::string Describe(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Calls f(component) for each component of each object active in the hierarchy. Index loops
// re-read the sizes, so objects and components added by a callback are safe (and skipped by
// passes that need Start first). The rare broadcasts use it; the frame passes use PassList.
template <class F>
void ForEachActiveComponent(F&& f) {
    for (std::size_t si = 0; si < SceneManager::sceneCount(); ++si) {
        Scene* scene = SceneManager::GetSceneAt(si);
        const auto& objects = scene->objects();
        for (std::size_t oi = 0; oi < objects.size(); ++oi) {
            GameObject* o = objects[oi].get();
            // The slot of a destroyed or moved object stays null until CompactScenes runs.
            if (o == nullptr || !o->activeInHierarchy()) continue;
            const auto& comps = o->components();
            for (std::size_t ci = 0; ci < comps.size(); ++ci) f(*comps[ci]);
        }
    }
}

// Refills `list` with the components of active objects that `wanted` accepts, in walk order.
// The vector keeps its capacity, so a steady frame that rebuilds allocates nothing.
template <class P>
void Rebuild(PassList& list, P&& wanted) {
    ++gPassRebuilds;
    list.entries.clear();
    for (std::size_t si = 0; si < SceneManager::sceneCount(); ++si) {
        const auto& objects = SceneManager::GetSceneAt(si)->objects();
        for (std::size_t oi = 0; oi < objects.size(); ++oi) {
            const GameObject* o = objects[oi].get();
            if (o == nullptr || !o->activeInHierarchy()) continue;
            const auto& comps = o->components();
            for (std::size_t ci = 0; ci < comps.size(); ++ci) {
                Component* c = comps[ci].get();
                if (!wanted(*c)) continue;
                list.entries.push_back(PassEntry{c, WalkKey{static_cast<std::uint32_t>(si),
                                                            static_cast<std::uint32_t>(oi),
                                                            static_cast<std::uint32_t>(ci)}});
            }
        }
    }
    list.builtAt = gStructure;
}

// Walks `list` as the full walk would: `call` runs for each entry that `wanted` still accepts
// and whose object is still active. When a callback changes the structure, the list is rebuilt
// and the walk goes on after the component it had reached, so components enabled, started or
// added further on are called in this pass and those dropped are not, exactly as before.
template <class P, class F>
void RunPass(PassList& list, P&& wanted, F&& call) {
    if (list.builtAt != gStructure) Rebuild(list, wanted);
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const PassEntry entry = list.entries[i];
        Component& c = *entry.component;
        if (c.gameObject().activeInHierarchy() && wanted(c)) call(c);
        if (list.builtAt != gStructure) {
            Rebuild(list, wanted);
            const auto next = std::upper_bound(
                list.entries.begin(), list.entries.end(), entry.key,
                [](const WalkKey& key, const PassEntry& e) { return key < e.key; });
            i = static_cast<std::size_t>(next - list.entries.begin()) - 1;
        }
    }
}

template <class F>
void ForEachComponentIn(GameObject& o, F&& f) {
    const auto& comps = o.components();
    for (std::size_t ci = 0; ci < comps.size(); ++ci) f(*comps[ci]);
}

// Lists a parent before its children, with the root first. DestroyNow makes its callbacks in this
// order.
void CollectSubtree(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    const auto& children = o.transform().children();
    for (std::size_t i = 0; i < children.size(); ++i)
        CollectSubtree(children[i]->gameObject(), out);
}

} // namespace

bool Lifecycle::WantsHook(const Component& c, std::uint8_t hook) {
    return (c._hooks & hook) != 0 && c._started && c._enableCalled && !c._destroyed;
}

bool Lifecycle::WantsRoutinePass(const Component& c) {
    return !c._routines.empty() && !c._destroyed;
}

void Lifecycle::ReportException(Component* c, const char* what, std::exception_ptr e) {
    ++gExceptions;
    if (c != nullptr) {
        Log::Errorf("engine", "exception in {}.{} on '{}': {}", c->TypeName(), what, c->name(),
                    Describe(e));
    } else {
        Log::Errorf("engine", "exception in {}: {}", what, Describe(e));
    }
}

std::int64_t Lifecycle::ExceptionCount() {
    return gExceptions;
}
void Lifecycle::ResetExceptionCount() {
    gExceptions = 0;
}

void Lifecycle::BeginBuild() {
    ++gBuildDepth;
}

void Lifecycle::EndBuild() {
    // An unmatched call does nothing, and an inner build leaves its components to the outermost
    // one.
    if (gBuildDepth <= 0 || --gBuildDepth > 0) return;
    // Awake/OnEnable in object creation order, then component order.
    std::vector<Ref<Component>> pending;
    // Takes the list over first, so a build started by an Awake below fills and flushes a list of
    // its own.
    pending.swap(gPendingAwake);
    std::erase_if(pending, [](const Ref<Component>& r) { return !r; });
    // The stable sort keeps attach order within an object: A and B on object 3 and C on object 1
    // run as C, A, B.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Ref<Component>& a, const Ref<Component>& b) {
                         return a->gameObject().CreationIndex() < b->gameObject().CreationIndex();
                     });
    // All flags are cleared before the first callback. Otherwise an Awake that activates another
    // object of the batch would reach Sync for a component still marked pending, and Sync would
    // ignore it.
    for (auto& ref : pending) {
        if (Component* c = ref.Get()) c->_awakePending = false;
    }
    for (auto& ref : pending) {
        // The Ref is checked again because an earlier callback may have destroyed this component.
        // One that was already synced by a callback gets nothing twice, since Sync goes by its
        // flags.
        if (Component* c = ref.Get()) Sync(*c);
    }
}

bool Lifecycle::IsBuilding() {
    return gBuildDepth > 0;
}

// OnCreated runs at once, even during a build, while Awake and OnEnable wait for EndBuild.
void Lifecycle::Attached(Component& c) {
    Guard(c, "OnCreated", [&] { c.OnCreated(); });
    if (gBuildDepth > 0) {
        c._awakePending = true;
        gPendingAwake.emplace_back(&c);
        return;
    }
    Sync(c);
}

void Lifecycle::Sync(Component& c) {
    if (c._destroyed || c._awakePending) return;
    GameObject& o = *c._gameObject;
    if (!o._activeInHierarchy) {
        if (c._enableCalled) {
            c._enableCalled = false;
            StructureChanged();
            Guard(c, "OnDisable", [&] { c.OnDisable(); });
        }
        return;
    }
    if (!c._awoken) {
        c._awoken = true;
        Guard(c, "Awake", [&] { c.Awake(); });
        if (c._destroyed) return;
    }
    const bool want = c._enabled && o._activeInHierarchy;
    if (want && !c._enableCalled) {
        c._enableCalled = true;
        StructureChanged();
        Guard(c, "OnEnable", [&] { c.OnEnable(); });
        if (!c._started && !c._startQueued) {
            c._startQueued = true;
            gStartQueue.emplace_back(&c);
        }
    } else if (!want && c._enableCalled) {
        c._enableCalled = false;
        StructureChanged();
        Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

// Relies on UpdateActiveFlags having settled the flags, because Sync reads them. Routines stop
// when the object is inactive; a component that is merely disabled keeps its routines here.
void Lifecycle::SyncTree(GameObject& o) {
    const bool active = o._activeInHierarchy;
    ForEachComponentIn(o, [&](Component& c) {
        Sync(c);
        if (!active) c.StopAllRoutines();
    });
    const auto& children = o._transform._children;
    for (std::size_t i = 0; i < children.size(); ++i) SyncTree(children[i]->gameObject());
}

void Lifecycle::UpdateActiveFlags(GameObject& o, bool parentActive) {
    const bool active = parentActive && o._activeSelf;
    if (active != o._activeInHierarchy) StructureChanged();
    o._activeInHierarchy = active;
    for (Transform* child : o._transform._children) {
        UpdateActiveFlags(child->gameObject(), o._activeInHierarchy);
    }
}

void Lifecycle::RunStarts() {
    const std::size_t n = gStartQueue.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = gStartQueue[i].Get();
        if (c == nullptr) continue;
        c->_startQueued = false;
        if (c->_started || !c->_enableCalled || c->_destroyed) continue;
        c->_started = true;
        StructureChanged();
        Guard(*c, "Start", [&] { c->Start(); });
    }
    gStartQueue.erase(gStartQueue.begin(), gStartQueue.begin() + static_cast<std::ptrdiff_t>(n));
}

void Lifecycle::RunFixedStep() {
    TimeState& t = MutableTime();
    ++t.fixedStepCount;
    t.inFixedStep = true;
    RunPass(
        gFixedUpdates, [](const Component& c) { return WantsHook(c, HOOK_FIXED_UPDATE); },
        [](Component& c) { Guard(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
    RunRoutinePass(WaitKind::FixedStep);
    t.inFixedStep = false;
}

void Lifecycle::RunUpdate() {
    RunPass(
        gUpdates, [](const Component& c) { return WantsHook(c, HOOK_UPDATE); },
        [](Component& c) { Guard(c, "Update", [&] { c.Update(); }); });
}

void Lifecycle::RunLateUpdate() {
    RunPass(
        gLateUpdates, [](const Component& c) { return WantsHook(c, HOOK_LATE_UPDATE); },
        [](Component& c) { Guard(c, "LateUpdate", [&] { c.LateUpdate(); }); });
}

bool Lifecycle::IsDue(RoutineState& s, WaitKind pass, Component& c) {
    const TimeState& t = MutableTime();
    switch (s.wait) {
    case WaitKind::NextFrame:
        return pass == WaitKind::NextFrame && t.frameCount > s.waitFrame;
    case WaitKind::Seconds:
        // The tolerance absorbs rounding in the accumulated time: a wait of 0.5 s from 1.0 is due
        // at 1.4999995 rather than a frame later.
        return pass == WaitKind::NextFrame && t.frameCount > s.waitFrame &&
               t.time - s.waitStart >= s.waitSeconds - 1e-6;
    case WaitKind::Until:
        if (pass != WaitKind::NextFrame || t.frameCount <= s.waitFrame) return false;
        try {
            return s.untilFn(s.untilCtx);
        } catch (...) {
            ReportException(&c, "routine wait", std::current_exception());
            // Returning false with this flag set makes RunRoutinePass stop the routine instead of
            // resuming it.
            s.stopRequested = true;
            return false;
        }
    case WaitKind::EndOfFrame:
        // Uses >= where the next-frame waits use >, so a routine can resume at the end of the very
        // frame in which it began waiting.
        return pass == WaitKind::EndOfFrame && t.frameCount >= s.waitFrame;
    case WaitKind::FixedStep:
        return pass == WaitKind::FixedStep && t.fixedStepCount > s.waitFixedStep;
    case WaitKind::None:
        return false;
    }
    return false;
}

void Lifecycle::RunRoutinePass(WaitKind pass) {
    RunPass(
        gRoutines, [](const Component& c) { return WantsRoutinePass(c); },
        [pass](Component& c) {
            const Component* outer = gWalkingRoutinesOf;
            gWalkingRoutinesOf = &c;
            for (std::size_t i = 0; i < c._routines.size(); ++i) {
                auto h = c._routines[i].RawHandle();
                if (!h) continue;
                RoutineState& s = h.promise().rootState;
                if (s.running) continue;
                if (IsDue(s, pass, c)) {
                    ResumeRoutine(c, i);
                } else if (s.stopRequested) {
                    StopRoutineAt(c, i);
                }
            }
            gWalkingRoutinesOf = outer;
            if (c._deadRoutines > 0) CompactRoutines(c);
        });
}

void Lifecycle::ResumeRoutine(Component& c, std::size_t index) {
    auto h = c._routines[index].RawHandle();
    // The state lives in the coroutine frame and not in the vector, so it stays valid if the
    // resumed code starts routines and the vector reallocates.
    RoutineState& s = h.promise().rootState;
    s.wait = WaitKind::None;
    // While this is set, StopRoutineAt just records the request, because destroying a coroutine
    // that is executing is undefined. The request is carried out after the resume returns.
    s.running = true;
    s.leaf.resume();
    s.running = false;
    if (h.done()) {
        std::exception_ptr e = h.promise().exception;
        // Moved out of the list before the frame is destroyed, so destructors of the routine's
        // locals that reach this component find an empty entry rather than a half-destroyed
        // routine.
        Routine ended = std::move(c._routines[index]);
        ++c._deadRoutines;
        if (e) ReportException(&c, "routine", e);
        ended.Reset();
    } else if (s.stopRequested) {
        StopRoutineAt(c, index);
    }
}

void Lifecycle::StopRoutineAt(Component& c, std::size_t index) {
    auto h = c._routines[index].RawHandle();
    if (!h) return;
    RoutineState& s = h.promise().rootState;
    if (s.running) {
        // It is on the stack: it ends when it next suspends.
        s.stopRequested = true;
        return;
    }
    Routine stopped = std::move(c._routines[index]);
    ++c._deadRoutines;
    stopped.Reset();
}

void Lifecycle::CompactRoutines(Component& c) {
    if (gWalkingRoutinesOf == &c) return;
    for (const auto& r : c._routines) {
        auto h = r.RawHandle();
        if (h && h.promise().rootState.running) return;
    }
    std::erase_if(c._routines, [](const Routine& r) { return !r.IsValid(); });
    c._deadRoutines = 0;
    if (c._routines.empty()) StructureChanged();
}

void Lifecycle::QueueDestroy(GameObject& o) {
    if (o._destroyRequested) return;
    o._destroyRequested = true;
    gDestroyQueue.emplace_back(&o);
}

void Lifecycle::RunDestroys() {
    // Objects queued by callbacks are destroyed in the same call, hence the index loop. If a
    // parent and its child are both queued, the child goes with the parent and its own entry then
    // reads null.
    for (std::size_t i = 0; i < gDestroyQueue.size(); ++i) {
        if (GameObject* o = gDestroyQueue[i].Get()) DestroyNow(*o);
    }
    gDestroyQueue.clear();
}

void Lifecycle::DestroyNow(GameObject& root) {
    StructureChanged();
    std::vector<GameObject*> doomed;
    CollectSubtree(root, doomed);
    for (GameObject* o : doomed) o->_destroyRequested = true;
    for (GameObject* o : doomed) {
        ForEachComponentIn(*o, [](Component& c) {
            if (c._enableCalled) {
                c._enableCalled = false;
                Guard(c, "OnDisable", [&] { c.OnDisable(); });
            }
            c.StopAllRoutines();
        });
    }
    for (GameObject* o : doomed) {
        ForEachComponentIn(*o, [](Component& c) {
            if (c._destroyed) return;
            c._destroyed = true;
            if (c._awoken) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
            c.StopAllRoutines();
        });
    }
    // Callbacks may have added children; they go too, without callbacks of their own.
    std::vector<GameObject*> now;
    CollectSubtree(root, now);
    for (GameObject* o : now) {
        if (std::find(doomed.begin(), doomed.end(), o) == doomed.end()) doomed.push_back(o);
    }
    for (GameObject* o : doomed) {
        for (auto& c : o->_components) {
            c->_destroyed = true;
            c->StopAllRoutines();
            c->Invalidate();
        }
        o->Invalidate();
    }
    // Unlink: anything outside the doomed set keeps a consistent hierarchy.
    auto isDoomed = [&](GameObject* o) {
        return std::find(doomed.begin(), doomed.end(), o) != doomed.end();
    };
    for (GameObject* o : doomed) {
        Transform& t = o->_transform;
        if (t._parent && !isDoomed(&t._parent->gameObject())) t.DetachFromParent();
        for (Transform* child : t._children) {
            if (!isDoomed(&child->gameObject())) child->_parent = nullptr;
        }
        t._children.clear();
        t._parent = nullptr;
    }
    for (GameObject* o : doomed) {
        for (auto& slot : o->_scene->_objects) {
            if (slot.get() == o) {
                // Empty the slot before the destructor runs; passes skip empty slots.
                StructureChanged();
                std::unique_ptr<GameObject> owned = std::move(slot);
                gScenesNeedCompaction = true;
                owned.reset();
                break;
            }
        }
    }
}

void Lifecycle::DestroySceneObjects(Scene& s) {
    // Callbacks may create objects in the scene being torn down; keep going until it is empty.
    // The guard only stops callbacks that create forever: every object there now gets its
    // OnDisable/OnDestroy, however many roots the scene has.
    const std::size_t limit = s._objects.size() + 1000;
    // The search starts over each time because DestroyNow changes the list. With 3 objects the
    // limit is 1003 rounds.
    for (std::size_t guard = 0; guard < limit; ++guard) {
        GameObject* root = nullptr;
        for (const auto& o : s._objects) {
            if (o && !o->_transform._parent) {
                root = o.get();
                break;
            }
        }
        if (root == nullptr) break;
        DestroyNow(*root);
    }
    // Drops the empty slots, and frees without lifecycle callbacks whatever is left if the limit
    // was reached.
    s._objects.clear();
}

void Lifecycle::MoveToScene(GameObject& o, Scene& target) {
    StructureChanged();
    // Pools move objects between scenes in steady frames: the list keeps its capacity. Nothing
    // below calls back into game code, so the move cannot nest.
    static std::vector<GameObject*> moving;
    moving.clear();
    CollectSubtree(o, moving);
    for (GameObject* m : moving) {
        Scene* from = m->_scene;
        if (from == &target) continue;
        for (auto& slot : from->_objects) {
            if (slot.get() == m) {
                target._objects.push_back(std::move(slot));
                gScenesNeedCompaction = true;
                break;
            }
        }
        m->_scene = &target;
    }
}

void Lifecycle::CompactScenes() {
    if (!gScenesNeedCompaction) return;
    gScenesNeedCompaction = false;
    StructureChanged();
    for (std::size_t si = 0; si < SceneManager::sceneCount(); ++si) {
        std::erase_if(SceneManager::GetSceneAt(si)->_objects,
                      [](const std::unique_ptr<GameObject>& o) { return !o; });
    }
}

void Lifecycle::BroadcastFocus(bool focused) {
    ForEachActiveComponent([focused](Component& c) {
        // Tests _awoken and not _enableCalled, so disabled components on active objects are told
        // as well.
        if (c._awoken && !c._destroyed) {
            Guard(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); });
        }
    });
}

// Has its own loops because ForEachActiveComponent skips inactive objects, and components there
// that have woken must hear about the quit too.
void Lifecycle::BroadcastQuit() {
    for (std::size_t si = 0; si < SceneManager::sceneCount(); ++si) {
        Scene* scene = SceneManager::GetSceneAt(si);
        for (std::size_t oi = 0; oi < scene->_objects.size(); ++oi) {
            GameObject* o = scene->_objects[oi].get();
            if (o == nullptr) continue;
            ForEachComponentIn(*o, [](Component& c) {
                if (c._awoken && !c._destroyed) {
                    Guard(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); });
                }
            });
        }
    }
}

void Lifecycle::StructureChanged() {
    ++gStructure;
}

std::int64_t Lifecycle::PassRebuildCount() {
    return gPassRebuilds;
}

void Lifecycle::Reset() {
    StructureChanged();
    for (PassList* list : {&gFixedUpdates, &gUpdates, &gLateUpdates, &gRoutines}) {
        list->entries.clear();
        list->entries.reserve(1024);
    }
    gBuildDepth = 0;
    gPendingAwake.clear();
    gStartQueue.clear();
    gDestroyQueue.clear();
    gWalkingRoutinesOf = nullptr;
    gStartQueue.reserve(4096);
    gDestroyQueue.reserve(1024);
}

} // namespace platform::detail
