// The CPU half of drawing world sprites: every enabled SpriteRenderer is projected through a
// camera into device pixels and appended to a UI draw list, so the renderer draws them all with
// the UI shader in one call. Masks are applied here by clipping, so they cost no stencil or
// extra draw and behave the same on every GPU.
#pragma once

#include <cstddef>

namespace platform {

class Camera;
class UiDrawList;
struct DeviceScreen;

// Beyond these a frame draws the first ones (in registry order) and logs once.
constexpr std::size_t MAX_WORLD_SPRITES = 1024;
constexpr std::size_t MAX_SPRITE_MASKS = 32;

// Appends the sprites `camera` sees to `out` (device pixels, sprite page): lower sorting orders
// first, far to near within an order. Sprites behind the camera or off the device screen are
// skipped. Interactions with masks:
//   VisibleInsideMask: the part inside each mask is drawn (nothing without masks). Where two
//     masks overlap, that part is drawn once per mask (twice as opaque for a translucent
//     sprite); author masks apart.
//   VisibleOutsideMask: the sprite minus every mask, as disjoint pieces.
// Corners are projected and the pieces filled flat on screen, so texture coordinates are exact
// for orthographic cameras and affine (slightly bent) for near perspective ones.
// Does nothing when no sprite renderer is enabled, and allocates nothing once `out` has room.
void BuildWorldSprites(const Camera& camera, const DeviceScreen& device, UiDrawList& out);

// The over-limit warnings are said once; this lets them be said again (each test case).
void ResetWorldSpriteWarnings();

} // namespace platform
