// Driving the game like a finger in headless tests: pointers in device pixels go through the
// headless backend and the normal event system, one frame per step. Nodes are found by name
// path, never by pixel constants.
#pragma once

#include "platform/math.h"

#include <string_view>

namespace platform {
class GameObject;
}

namespace testsupport {

// The mouse, as the desktop build reports it.
constexpr int MOUSE_POINTER = -1;

// Runs n frames of the current engine.
void AdvanceFrames(int frames);
// Runs frames until at least `seconds` of game time passed.
void AdvanceSeconds(float seconds);

// Each injects one raw pointer event and runs one frame.
void PointerDown(float x, float y, int pointerId = MOUSE_POINTER);
void PointerMove(float x, float y, int pointerId = MOUSE_POINTER);
void PointerUp(float x, float y, int pointerId = MOUSE_POINTER);

// A node by name path; a failed assertion (and null) when missing.
platform::GameObject* Node(std::string_view path);
// The node's screen rectangle in device pixels (a UI node) or a rectangle around its projected
// collider centre (a scene node, through the first raycaster's camera).
platform::Rect NodeScreenRect(std::string_view path);
platform::Vector2 NodeCenter(std::string_view path);

// Down and up at the node's centre.
void TapNode(std::string_view path);
// Down at the node's centre, `steps` moves over (dx, dy), up at the end.
void DragNode(std::string_view path, float dx, float dy, int steps);

} // namespace testsupport
