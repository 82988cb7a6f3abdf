// The drawable parts of a scene: MeshRenderer (a shared mesh drawn with its object's transform)
// and the registry the renderer walks. Static renderers are merged into one buffer per material
// when the set changes; the others are transformed on the CPU every frame.
#pragma once

#include "platform/component.h"
#include "platform/mesh.h"

#include <cstdint>
#include <memory>
#include <span>

namespace platform {

enum class MaterialKind : std::uint8_t {
    Opaque, // lit, vertex colours
    Water,  // lit, waves in the vertex shader, lighter towards the shore ring
    Shadow, // unlit, alpha blended on top of the ground and water
};

class MeshRenderer : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
    MaterialKind material = MaterialKind::Opaque;
    // Never moves after the scene is built: merged with its material's other static meshes.
    bool isStatic = false;
    // Layer bit tested against the camera's culling mask.
    int layer = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Enabled renderers in enable order.
    static std::span<MeshRenderer* const> All();
    // Changes whenever a renderer is enabled or disabled, so merged buffers know to rebuild.
    static std::uint64_t Revision();
};

} // namespace platform
