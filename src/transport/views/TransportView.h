// The drawing side of a passage: when a renderer draws, vehicle bodies get a mesh built from
// their primitives (with a blob shadow on the water) and a passage gets its authored dressing.
// Headless runs build the same simulation objects and attach no renderers at all.
#pragma once

#include "platform/mesh.h"
#include "transport/TransportBody.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
class Transform;
} // namespace platform

namespace TransportView {

// True when the running engine draws (not headless), unless a test has decided it.
bool IsDrawn();
// Tests without a GL context decide whether views are built; nullopt returns to the engine.
void SetDrawn(std::optional<bool> drawn);

// One flat-shaded mesh of a body's primitives, each centred on its offset.
platform::Mesh BuildBodyMesh(const std::vector<BodyPrimitive>& primitives);

// Gives `body` a renderer for `mesh` and a soft shadow sized to the mesh's footprint. Renderers
// follow the body's transform, so a moving vehicle needs nothing per frame.
void AttachBody(platform::GameObject& body, std::shared_ptr<const platform::Mesh> mesh);

// Builds the dressing nodes of `resourcePath` under a passage root; a broken file is logged.
void BuildDressing(platform::Transform& passageRoot, std::string_view resourcePath);

} // namespace TransportView
