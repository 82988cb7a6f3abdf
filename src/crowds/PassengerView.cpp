// Capsule figures and their upright bounce.
#include "crowds/PassengerView.h"

#include "crowds/Passenger.h"
#include "crowds/PassengerInternal.h"
#include "platform/mesh_renderer.h"
#include "platform/model_recipe.h"
#include "platform/object.h"

#include <glm/gtc/matrix_transform.hpp>

#include <utility>
#include <vector>

namespace {

// Gives each figure of a passenger group a capsule and scales it to show hopping or sitting. Dress
// attaches the capsules under the figures, and LateUpdate then reads each figure's scale and
// corrects its capsule. Meshes come from this list, which is searched by colour and never emptied,
// so a mesh outlives the figures that used it.
std::vector<std::pair<platform::Color, std::shared_ptr<const platform::Mesh>>>& Capsules() {
    static std::vector<std::pair<platform::Color, std::shared_ptr<const platform::Mesh>>> all;
    return all;
}

} // namespace

std::shared_ptr<const platform::Mesh> PassengerView::CapsuleMesh(platform::Color color) {
    for (const auto& [c, mesh] : Capsules())
        if (c == color) return mesh;
    auto mesh = std::make_shared<platform::Mesh>();
    const float w = FIGURE_WIDTH;
    // The two caps add half a width each, so the body is shortened by one width: 0.42 - 0.18 =
    // 0.24.
    const float body = FIGURE_HEIGHT - w;
    platform::Mesh part;
    platform::Shapes::Cylinder(part, {w, body, w}, 8, color);
    // The body is centred at 0.09 + 0.12 = 0.21, which puts the feet at y 0, the figure's own
    // origin.
    mesh->Append(part,
                 glm::translate(platform::Matrix4(1.0f), {0.0f, w * 0.5f + body * 0.5f, 0.0f}));
    for (float y : {w * 0.5f, w * 0.5f + body}) {
        platform::Mesh cap;
        platform::Shapes::Icosphere(cap, {w, w, w}, 1, color);
        mesh->Append(cap, glm::translate(platform::Matrix4(1.0f), {0.0f, y, 0.0f}));
    }
    Capsules().emplace_back(color, mesh);
    return mesh;
}

PassengerView* PassengerView::Dress(Passenger& passenger) {
    if (auto* existing = passenger.GetComponent<PassengerView>()) return existing;
    auto* view = passenger.gameObject().AddComponent<PassengerView>();
    view->_passenger = &passenger;
    for (PassengerInternal* figure : passenger.PassengerInternals()) {
        // The capsule array is fixed in size, so figures beyond it get no capsule.
        if (view->_count == MAX_FIGURES) break;
        platform::GameObject* capsule =
            platform::GameObject::Create("Capsule", figure->transform());
        auto* renderer = capsule->AddComponent<platform::MeshRenderer>();
        renderer->mesh = CapsuleMesh(figure->_color);
        view->_capsules[view->_count++] = &capsule->transform();
    }
    return view;
}

void PassengerView::LateUpdate() {
    if (_passenger == nullptr) return;
    const auto& figures = _passenger->PassengerInternals();
    const bool seated = _passenger->IsSitting();
    for (std::size_t i = 0; i < _count && i < figures.size(); ++i) {
        // The crowd bounces a figure along its local z; the capsule turns that into height and
        // cancels the stretch in depth, so the figure hops instead of leaning.
        const float z = figures[i]->transform().localScale().z;
        // A scale near zero or below falls back to 1, because its inverse is used for the depth.
        const float bounce = z > 1e-3f ? z : 1.0f;
        // The capsule inherits the figure's z scale, so at 1.15 its own depth of 1 / 1.15
        // multiplies back to 1 while its height grows to 1.15.
        _capsules[i]->SetLocalScale(seated ? platform::Vector3(1.0f, SEATED_SCALE, 1.0f)
                                           : platform::Vector3(1.0f, bounce, 1.0f / bounce));
    }
}
