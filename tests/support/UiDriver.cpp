// Synthetic pointers for headless tests.
#include "support/UiDriver.h"

#include "platform/engine.h"
#include "platform/headless/backend_headless.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_raycaster.h"
#include "platform/time.h"
#include "platform/ui/node_path.h"

#include <gtest/gtest.h>
#include <string>

namespace testsupport {
namespace {
// The pointer helpers all come through here. Because each event gets a frame of its own, a down
// and the up after it never fall into the same frame. With no headless engine running, it records
// a non-fatal failure and returns, so the calling test carries on.
void Inject(platform::PointerPhase phase, float x, float y, int id) {
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr || engine->headlessBackend() == nullptr) {
        ADD_FAILURE() << "no headless engine is running";
        return;
    }
    engine->headlessBackend()->InjectPointer(platform::PointerEvent{id, {x, y}, phase});
    engine->RunFrame();
}
} // namespace

void AdvanceFrames(int frames) {
    if (platform::Engine* engine = platform::Engine::Current()) engine->RunFrames(frames);
}

void AdvanceSeconds(float seconds) {
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) return;
    // The microsecond of slack absorbs rounding in the summed frame times: 0.5 s at 60 frames per
    // second ends after 30 frames even if their sum falls a hair short.
    double end = platform::Time::timeAsDouble() + seconds - 1e-6;
    // The guard ends the wait after a million frames when game time stands still, as with a frame
    // step of zero.
    for (int guard = 0; platform::Time::timeAsDouble() < end && guard < 1'000'000; ++guard)
        engine->RunFrame();
}

void PointerDown(float x, float y, int pointerId) {
    Inject(platform::PointerPhase::Down, x, y, pointerId);
}
void PointerMove(float x, float y, int pointerId) {
    Inject(platform::PointerPhase::Move, x, y, pointerId);
}
void PointerUp(float x, float y, int pointerId) {
    Inject(platform::PointerPhase::Up, x, y, pointerId);
}

platform::GameObject* Node(std::string_view path) {
    platform::GameObject* o = platform::ui::FindNodeByPath(path);
    if (o == nullptr) ADD_FAILURE() << "no node at path " << std::string(path);
    return o;
}

platform::Rect NodeScreenRect(std::string_view path) {
    platform::GameObject* o = Node(path);
    if (o == nullptr) return {};
    // A UI rectangle wins; the collider is consulted only for a node without one.
    if (auto rect = platform::ui::NodeScreenRect(*o)) return *rect;
    auto* collider = o->GetComponent<platform::physics::Collider>();
    auto raycasters = platform::physics::PhysicsRaycaster::All();
    if (collider == nullptr || raycasters.empty()) {
        ADD_FAILURE() << "node " << std::string(path)
                      << " has neither a rect nor a collider in view";
        return {};
    }
    platform::Vector3 p = raycasters.front()->WorldToScreenPoint(collider->WorldBounds().center);
    // Two pixels wide and high around the projected point, so center() gives that point back: p.x
    // = 100 spans 99 to 101.
    return {p.x - 1.0f, p.y - 1.0f, 2.0f, 2.0f};
}

platform::Vector2 NodeCenter(std::string_view path) {
    return NodeScreenRect(path).center();
}

void TapNode(std::string_view path) {
    // Read once before the press, so the up lands on the same point even if the press moves the
    // node.
    platform::Vector2 c = NodeCenter(path);
    PointerDown(c.x, c.y);
    PointerUp(c.x, c.y);
}

void DragNode(std::string_view path, float dx, float dy, int steps) {
    platform::Vector2 c = NodeCenter(path);
    PointerDown(c.x, c.y);
    // Zero or negative counts become one, which keeps the division below valid and sends at least
    // one move before the up.
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        // With dx = 100 and 4 steps the moves land 25, 50, 75 and 100 pixels along, so the up
        // comes where the last move ended.
        float k = static_cast<float>(i) / static_cast<float>(steps);
        PointerMove(c.x + dx * k, c.y + dy * k);
    }
    PointerUp(c.x + dx, c.y + dy);
}

} // namespace testsupport
