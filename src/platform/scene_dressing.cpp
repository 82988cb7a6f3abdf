// Scene dressing from JSON: generators and recipes turned into static mesh renderers.
#include "platform/scene_dressing.h"

#include "platform/animator.h"
#include "platform/assets.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/model_recipe.h"
#include "platform/object.h"
#include "platform/palette.h"
#include "platform/scene.h"
#include "platform/sprite_prefab_types.h"
#include "platform/world_label.h"

#include <fmt/format.h>

namespace platform {
namespace {

// Turns a JSON asset's node list into game objects. BuildSceneDressing loads the asset and hands
// the entries of "nodes" to BuildNode, which creates an object, sets its local transform, adds the
// components its keys ask for and then recurses into its children. Generate makes the procedural
// meshes and Vec3 reads the vector fields. Both report bad input by throwing, and
// BuildSceneDressing catches that per top-level node, so one bad entry does not stop the ones
// after it.
Vector3 Vec3(const nlohmann::json& node, const char* field, Vector3 fallback) {
    if (!node.contains(field)) return fallback;
    const auto& v = node[field];
    // A single number fills all three components, so "scale": 2 reads as (2, 2, 2).
    if (v.is_number()) return Vector3(v.get<float>());
    if (!v.is_array() || v.size() != 3) {
        throw std::runtime_error(fmt::format("{} must be [x, y, z]", field));
    }
    return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
}

std::shared_ptr<const Mesh> Generate(const nlohmann::json& node, const std::string& generator) {
    // Only island and shore use the seed. Without one it is 1, so two islands of equal radius are
    // generated from the same inputs unless their seeds differ.
    const auto seed = node.value("seed", std::uint64_t{1});
    if (generator == "water") {
        return std::make_shared<Mesh>(
            Generators::Water(node.value("size", 120.0f), node.value("cells", 48)));
    }
    if (generator == "island") {
        return std::make_shared<Mesh>(Generators::Island(seed, node.value("radius", 4.0f)));
    }
    if (generator == "shore") {
        return std::make_shared<Mesh>(Generators::ShoreRing(seed, node.value("radius", 4.0f)));
    }
    if (generator == "pier") {
        return std::make_shared<Mesh>(
            Generators::Pier(node.value("length", 4.0f), node.value("width", 1.2f)));
    }
    if (generator == "shadow") return std::make_shared<Mesh>(Generators::BlobShadow());
    throw std::runtime_error(fmt::format("generator '{}' is not one of water, island, shore, "
                                         "pier, shadow",
                                         generator));
}

void BuildNode(const nlohmann::json& node, Scene& scene, Transform* parent) {
    const std::string name = node.value("name", std::string("Node"));
    GameObject* object =
        parent != nullptr ? GameObject::Create(name, *parent) : GameObject::Create(name, scene);
    Transform& t = object->transform();
    t.SetLocalPosition(Vec3(node, "position", Vector3(0.0f)));
    // The asset gives angles in degrees; the quaternion is built from radians.
    t.SetLocalRotation(Quaternion(glm::radians(Vec3(node, "rotation", Vector3(0.0f)))));
    t.SetLocalScale(Vec3(node, "scale", Vector3(1.0f)));

    std::shared_ptr<const Mesh> mesh;
    MaterialKind material = MaterialKind::Opaque;
    // "generator" wins when a node has both keys; "model" is then not read.
    if (node.contains("generator")) {
        const std::string generator = node["generator"].get<std::string>();
        mesh = Generate(node, generator);
        // Shore shares the water material. Island, pier and every recipe model keep the Opaque
        // default.
        if (generator == "water" || generator == "shore") material = MaterialKind::Water;
        if (generator == "shadow") material = MaterialKind::Shadow;
    } else if (node.contains("model")) {
        mesh = Models::Get(node["model"].get<std::string>());
    }
    // A node with neither key gets no renderer, but can still carry a camera or label, or just
    // group its children.
    if (mesh) {
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = std::move(mesh);
        renderer->material = material;
        renderer->isStatic = node.value("static", true);
        renderer->layer = node.value("layer", 0);
    }
    if (node.contains("camera")) {
        const auto& c = node["camera"];
        auto* camera = object->AddComponent<Camera>();
        camera->orthographic = c.value("orthographic", true);
        // The component's own value is the fallback here and below, so a missing key leaves it
        // unchanged. "orthographic" above differs: it falls back to true whatever the component
        // starts with.
        camera->orthographicSize = c.value("orthographicSize", camera->orthographicSize);
        camera->fieldOfView = c.value("fieldOfView", camera->fieldOfView);
        camera->nearClipPlane = c.value("near", camera->nearClipPlane);
        camera->farClipPlane = c.value("far", camera->farClipPlane);
        if (c.contains("background")) {
            camera->backgroundColor = Palette::Get(c["background"].get<std::string>());
        }
    }
    if (node.contains("label")) {
        const auto& l = node["label"];
        auto* label = object->AddComponent<WorldLabel>();
        label->SetText(l.value("text", std::string()));
        label->worldHeight = l.value("height", label->worldHeight);
        if (l.contains("color")) label->color = Palette::Get(l["color"].get<std::string>());
    }
    if (node.contains("animator")) {
        object->AddComponent<Animator>()->Load(node["animator"].get<std::string>());
    }
    AddSceneSprites(node, *object);
    if (node.contains("children")) {
        // Children hang under this node's transform, so their position, rotation and scale are
        // relative to it.
        for (const auto& child : node["children"]) BuildNode(child, scene, &t);
    }
}

} // namespace

// Fails only when the asset cannot be loaded or has no "nodes" array, both checked before any
// object is created. Errors inside a node go to the log and leave the result Ok.
Result BuildSceneDressing(Scene& scene, std::string_view resourcePath, Transform* parent) {
    auto& library = Assets::Library();
    const nlohmann::json* json = nullptr;
    try {
        json = &library.LoadJson(resourcePath);
    } catch (const std::exception& e) {
        return Result::Fail(e.what());
    }
    const std::string file = library.DisplayFile(resourcePath);
    if (!json->contains("nodes") || !(*json)["nodes"].is_array()) {
        return Result::Fail(fmt::format("{}: expected a \"nodes\" array", file));
    }
    const auto& nodes = (*json)["nodes"];
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        try {
            BuildNode(nodes[i], scene, parent);
        } catch (const std::exception& e) {
            // The index is that of the top-level node: an error in a grandchild of nodes[3] is
            // also logged as nodes[3].
            Log::Errorf("scenery", "{}: nodes[{}]: {}", file, i, e.what());
        }
    }
    return Result::Ok();
}

} // namespace platform
