// How a passenger group looks when a renderer draws: each of its four figures is a small
// capsule in the figure's pair colour. Standing figures bounce upright with the crowd's bounce;
// seated ones sit lower. Headless groups carry no view.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/mesh.h"

#include <array>
#include <memory>

class Passenger;

namespace platform {
class Transform;
}

class PassengerView : public platform::Component {
public:
    static constexpr std::size_t MAX_FIGURES = 4;
    static constexpr float FIGURE_HEIGHT = 0.42f;
    static constexpr float FIGURE_WIDTH = 0.18f;
    // Height kept by a seated figure.
    static constexpr float SEATED_SCALE = 0.7f;

    // Adds the view to an initialised group (once: a pooled group keeps its capsules).
    static PassengerView* Dress(Passenger& passenger);
    // The shared capsule of a colour (one mesh per colour in use).
    static std::shared_ptr<const platform::Mesh> CapsuleMesh(platform::Color color);

    // The figures' capsule transforms, in figure order.
    platform::Transform* Capsule(std::size_t i) const { return _capsules[i]; }
    std::size_t CapsuleCount() const { return _count; }

    void LateUpdate() override;

private:
    Passenger* _passenger = nullptr;
    std::array<platform::Transform*, MAX_FIGURES> _capsules{};
    std::size_t _count = 0;
};
