// Engine-internal bookkeeping of component lifecycles: guarded callback calls, the Awake batch
// of scene and template builds, the Start queue, activation changes, the routine passes and the
// end-of-frame destroy queue. Game code does not include this.
#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"

#include <cstdint>
#include <vector>

namespace platform::detail {

struct Lifecycle {
    // Calls one callback, catching, logging (object and component names) and counting anything
    // it throws.
    template <class F>
    static void Guard(Component& c, const char* callback, F&& fn) {
        try {
            fn();
        } catch (...) {
            ReportException(&c, callback, std::current_exception());
        }
    }
    static void ReportException(Component* c, const char* what, std::exception_ptr e);
    static std::int64_t ExceptionCount();
    static void ResetExceptionCount();

    // While a build is open, new components wait for EndBuild to get Awake/OnEnable.
    static void BeginBuild();
    static void EndBuild();
    static bool IsBuilding();

    static void Attached(Component& c);
    // Brings Awake/OnEnable/OnDisable in line with the enabled and active flags.
    static void Sync(Component& c);
    static void SyncTree(GameObject& o);
    static void UpdateActiveFlags(GameObject& o, bool parentActive);

    // Whether a frame pass would call `c` now (its object's activity aside).
    static bool WantsHook(const Component& c, std::uint8_t hook);
    static bool WantsRoutinePass(const Component& c);

    static void RunStarts();
    static void RunFixedStep();
    static void RunUpdate();
    static void RunRoutinePass(WaitKind pass);
    static void RunLateUpdate();

    static void QueueDestroy(GameObject& o);
    static void RunDestroys();
    // Disables, stops and destroys the subtree of `o` now, and frees it.
    static void DestroyNow(GameObject& o);
    // The same for every object of a scene, without freeing the scene.
    static void DestroySceneObjects(Scene& s);
    // Moves `o` and its descendants into `target` (their old entries become empty slots).
    static void MoveToScene(GameObject& o, Scene& target);
    // Drops the empty slots left in scene object lists; only between passes.
    static void CompactScenes();

    static void BroadcastFocus(bool focused);
    static void BroadcastQuit();

    // Routines.
    static void ResumeRoutine(Component& c, std::size_t index);
    static void StopRoutineAt(Component& c, std::size_t index);
    static void CompactRoutines(Component& c);
    static bool IsDue(RoutineState& s, WaitKind pass, Component& c);

    // Tells the frame passes that components may have joined, left or moved in the walk order.
    static void StructureChanged();
    // How often a frame pass has rebuilt its list (a steady frame rebuilds none).
    static std::int64_t PassRebuildCount();

    static void Reset();
};

} // namespace platform::detail
