// Legs, stalls, resolver releases and overlaps of the path-following vehicles.
#include "passages/PassageTrafficReport.h"

#include "passages/PassagesManager.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "transport/ActivePassageComponent.h"
#include "transport/TrafficResolver.h"
#include "transport/TrainMovementController.h"
#include "transport/TransportBezierCircleMovementController.h"
#include "transport/TransportBezierMovementController.h"
#include "transport/TransportBezierMovementFutureCarController.h"
#include "transport/TransportComponent.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <glm/geometric.hpp>

#include <algorithm>

namespace {

// Builds a traffic account by polling vehicles instead of listening to them. Each Sample finds or
// creates the scene's record, compares every path-following vehicle's moving state with the
// previous sample, then looks for pairs that are too close. Lines turns the totals into text
// without changing them. Both must be given times from the same clock, as stalls are differences
// between them. The function here decides which vehicles count: those with one of four movement
// components.
TransportMovementControllerBase* PathMovement(const TransportComponent& t) {
    if (auto* m = t.GetComponent<TransportBezierMovementController>()) return m;
    if (auto* m = t.GetComponent<TransportBezierCircleMovementController>()) return m;
    if (auto* m = t.GetComponent<TransportBezierMovementFutureCarController>()) return m;
    if (auto* m = t.GetComponent<TrainMovementController>()) return m;
    return nullptr;
}

// Only this one controller type carries the flag read here, so vehicles moved by the others count
// as not immune.
bool Immune(const TransportComponent& t) {
    auto* m = t.GetComponent<TransportBezierMovementController>();
    return m != nullptr && m->_isImmune;
}

} // namespace

// Scenes are matched by address, not by passage id. The returned reference is good only until
// another scene is added, since the vector may then move its elements.
PassageTrafficReport::Scene& PassageTrafficReport::SceneFor(const ActivePassageComponent& scene) {
    for (Scene& s : _scenes)
        if (s.scene == &scene) return s;
    Scene s;
    s.passage = scene.PassageId();
    s.scene = &scene;
    _scenes.push_back(std::move(s));
    return _scenes.back();
}

void PassageTrafficReport::Sample(double time) {
    for (ActivePassageComponent* scene : PassagesManager::CreatedPassages()) {
        Scene* s = nullptr;
        for (TransportComponent* t : scene->Transports()) {
            TransportMovementControllerBase* movement = PathMovement(*t);
            if (movement == nullptr) continue;
            // Created at the first path-following vehicle, so a scene without any gets no line in
            // the report.
            if (s == nullptr) s = &SceneFor(*scene);
            auto it = std::find_if(s->vehicles.begin(), s->vehicles.end(),
                                   [t](const Vehicle& v) { return v.transport == t; });
            if (it == s->vehicles.end()) {
                // The first sighting only sets the baseline: stall time runs from now and no leg
                // is counted.
                s->vehicles.push_back(Vehicle{t, movement, 0, movement->IsMoving(), time});
                continue;
            }
            const bool moving = movement->IsMoving();
            // A leg ends when moving turns to standing: moving, moving, standing, standing, moving
            // counts one.
            if (it->wasMoving && !moving) {
                ++it->legs;
                it->lastLeg = time;
            }
            it->wasMoving = moving;
            // Measures time since the last finished leg, so it grows while the vehicle is moving
            // too.
            s->longestStall = std::max(s->longestStall, time - it->lastLeg);
        }
        if (s == nullptr) continue;
        if (auto* resolver = scene->gameObject().GetComponentInChildren<TrafficResolver>(true))
            s->resolves = resolver->ReleaseCount();
        bool overlap = false;
        const auto& all = scene->Transports();
        // Both loops stop at the first close pair, so a frame adds at most one however many pairs
        // overlap.
        for (std::size_t a = 0; a < all.size() && !overlap; ++a) {
            for (std::size_t b = a + 1; b < all.size() && !overlap; ++b) {
                if (all[a]->GetTransportType() != all[b]->GetTransportType()) continue;
                if (PathMovement(*all[a]) == nullptr || Immune(*all[a]) || Immune(*all[b]))
                    continue;
                const float d =
                    glm::distance(all[a]->transform().position(), all[b]->transform().position());
                // Strictly less: a distance of exactly 1.0 is no overlap.
                overlap = d < OVERLAP_DISTANCE;
            }
        }
        if (overlap) ++s->overlaps;
    }
}

std::vector<std::string> PassageTrafficReport::Lines(double time) const {
    std::vector<std::string> lines;
    for (const Scene& s : _scenes) {
        std::vector<int> legs;
        double stall = s.longestStall;
        for (const Vehicle& v : s.vehicles) {
            legs.push_back(v.legs);
            // Brings in the span still open at the time of the report: a longest stall of 12, a
            // last leg at 100 and a time of 120 give 20.
            stall = std::max(stall, time - v.lastLeg);
        }
        lines.push_back(fmt::format("traffic {} legs={} stall={:.1f} resolves={} overlaps={}",
                                    s.passage, fmt::join(legs, ","), stall, s.resolves,
                                    s.overlaps));
    }
    return lines;
}
