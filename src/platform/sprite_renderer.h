// SpriteRenderer: a sprite of the UI sprite page drawn as a quad in the world (ground markers,
// signs), lying flat on its object's XZ plane or turned to the camera. Sprite masks can limit
// it to the inside or the outside of their rectangles; sprite_pass.h does the drawing.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

#include <cstdint>
#include <span>
#include <string>

namespace platform {

enum class SpriteMaskInteraction : std::uint8_t {
    None = 0,               // masks do not affect it
    VisibleInsideMask = 1,  // only the parts inside a mask show
    VisibleOutsideMask = 2, // only the parts outside every mask show
};

class SpriteRenderer : public Component {
public:
    // A sprite of the UI sprite page (content/ui/icons.json); an unknown name draws plain.
    std::string sprite = "white";
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // World units before the object's scale: along local x and z when flat, x and y on screen
    // when facing the camera. The sprite's top edge is towards +z (flat) or up (facing).
    Vector2 size{1.0f, 1.0f};
    bool faceCamera = false;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    // Lower orders draw first; equal orders draw far to near.
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Enabled renderers in enable order.
    static std::span<SpriteRenderer* const> All();
};

} // namespace platform
