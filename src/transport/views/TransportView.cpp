// Body meshes, their shadows and passage dressing for drawn runs.
#include "transport/views/TransportView.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/model_recipe.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/scene_dressing.h"

#include <glm/gtc/matrix_transform.hpp>

namespace TransportView {
namespace {

// Builds the visible side of a passage: body meshes, their shadows and the dressing. BuildBodyMesh
// merges a vehicle's primitives into one mesh, and AttachBody puts that mesh on the body and adds
// a child object carrying the shadow. gDrawn overrides the engine's headless setting for IsDrawn;
// while it is empty, the engine decides.
std::optional<bool> gDrawn;

constexpr int ROUND_SIDES = 10;
constexpr float SHADOW_HEIGHT = 0.06f;
// The shadow reaches a little past the hull, as a soft blob should.
constexpr float SHADOW_SPREAD = 1.35f;

const std::shared_ptr<const platform::Mesh>& BlobShadow() {
    // Built on first use and then shared by every shadow; only the transform differs between
    // vehicles.
    static const std::shared_ptr<const platform::Mesh> mesh =
        std::make_shared<platform::Mesh>(platform::Generators::BlobShadow());
    return mesh;
}

} // namespace

bool IsDrawn() {
    // An override of false also wins here, because the test is whether a value is present. Without
    // an override, having no current engine counts as not drawn.
    if (gDrawn) return *gDrawn;
    const platform::Engine* engine = platform::Engine::Current();
    return engine != nullptr && !engine->config().headless;
}

void SetDrawn(std::optional<bool> drawn) {
    gDrawn = drawn;
}

platform::Mesh BuildBodyMesh(const std::vector<BodyPrimitive>& primitives) {
    platform::Mesh mesh;
    for (const BodyPrimitive& p : primitives) {
        platform::Mesh part;
        switch (p.shape) {
        case BodyPrimitive::Shape::Box:
            platform::Shapes::Box(part, p.size, p.color);
            break;
        case BodyPrimitive::Shape::Cylinder:
            platform::Shapes::Cylinder(part, p.size, ROUND_SIDES, p.color);
            break;
        case BodyPrimitive::Shape::Cone:
            platform::Shapes::Cone(part, p.size, ROUND_SIDES, p.color);
            break;
        }
        // The part is built around its own origin, then moved by the primitive's offset while
        // being appended, so offsets are in body space and do not accumulate.
        mesh.Append(part, glm::translate(platform::Matrix4(1.0f), p.offset));
    }
    return mesh;
}

void AttachBody(platform::GameObject& body, std::shared_ptr<const platform::Mesh> mesh) {
    if (!mesh || mesh->vertices.empty()) return;
    // The bounds must be read before the mesh pointer is moved into the renderer below, which
    // leaves the local pointer null.
    const platform::Bounds bounds = mesh->bounds();
    auto* renderer = body.AddComponent<platform::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    platform::GameObject* shadow = platform::GameObject::Create("Shadow", body.transform());
    const platform::Vector3 size = bounds.size();
    const platform::Vector3 centre = bounds.center();
    // Centred under the footprint but at a fixed local height, whatever the vertical extent of the
    // mesh.
    shadow->transform().SetLocalPosition({centre.x, SHADOW_HEIGHT, centre.z});
    // A hull 2 wide and 4 long gives scales of 2.7 and 5.4; the vertical scale stays 1.
    shadow->transform().SetLocalScale({size.x * SHADOW_SPREAD, 1.0f, size.z * SHADOW_SPREAD});
    auto* blob = shadow->AddComponent<platform::MeshRenderer>();
    blob->mesh = BlobShadow();
    blob->material = platform::MaterialKind::Shadow;
}

void BuildDressing(platform::Transform& passageRoot, std::string_view resourcePath) {
    platform::Scene* scene = passageRoot.gameObject().scene();
    if (scene == nullptr) return;
    // A failure is only logged, so the passage carries on without its complete dressing.
    if (auto r = platform::BuildSceneDressing(*scene, resourcePath, &passageRoot); !r) {
        platform::Log::Errorf("passage", "dressing '{}': {}", resourcePath, r.error());
    }
}

} // namespace TransportView
