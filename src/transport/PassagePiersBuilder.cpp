// Piers of a passage template: where vehicles load and unload, with the trajectory each kind of
// vehicle needs there, and the pier sets that say which piers a vehicle kind serves.
#include "transport/PassageBuilders.h"

#include "platform/bezier_path.h"
#include "platform/content_json.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "transport/BezierPathComponent.h"
#include "transport/EllipsTrajectoryComponent.h"
#include "transport/PassageTemplateReaders.h"
#include "transport/Pier.h"
#include "transport/PierBezierTrajectoryComponent.h"
#include "transport/PierTargetAreaComponent.h"

#include <fmt/format.h>

using PassageTemplateReaders::ReadVector2;
using PassageTemplateReaders::ReadVector3;

namespace PassageBuilders {

namespace {

// Turns one pier object into a PierSpec. The position is settled by precedence: the ellipse point
// at targetAlpha comes first, an explicit "position" replaces it, and CheckPierPaths later
// replaces both when the pier has a pathDistance. Centre, area corners and position are shifted by
// origin here, so BuildPiers can use them as final coordinates.
PierSpec ReadPier(const ContentReader& r, Vector3 origin) {
    PierSpec p;
    // Where the pier stands in the content, kept because ReadPierSets names it in its faults; it
    // has nothing to do with ownPath, which is the "path" field.
    p.path = r.Path();
    r.Field("name", p.name);
    r.Field("pierType", p.type);
    r.Optional("ids", p.ids);
    if (r.HasValue("ellipse")) {
        ContentReader e = r.Child("ellipse");
        p.hasEllipse = true;
        // With a centre of (10, 0, 0) and an origin of (100, 0, 0) the stored centre is (110, 0,
        // 0); the radius is a size and is not shifted.
        p.ellipse.center = ReadVector3(e.Child("center")) + origin;
        p.ellipse.radius = ReadVector2(e.Child("radius"));
        e.Optional("yaw", p.ellipse.yaw);
        e.Field("targetAlpha", p.targetAlpha);
        e.Consume("center");
        e.Consume("radius");
        e.Done();
        // Written as a negated "greater than" so that NaN is rejected along with zero and negative
        // radii.
        if (!(p.ellipse.radius.x > 0.0f) || !(p.ellipse.radius.y > 0.0f)) {
            e.Child("radius").Fail("radii must be positive");
        }
        // Normalized before PointAt, so the stored alpha and the position derived from it describe
        // the same point.
        p.targetAlpha = EllipseMath::Normalize(p.targetAlpha);
        p.position = p.ellipse.PointAt(p.targetAlpha);
    }
    r.Consume("ellipse");
    if (r.HasValue("targetArea")) {
        ContentReader a = r.Child("targetArea");
        p.hasArea = true;
        p.area._min = ReadVector3(a.Child("min")) + origin;
        p.area._max = ReadVector3(a.Child("max")) + origin;
        a.Optional("isBackpath", p.isBackpath);
        a.Consume("min");
        a.Consume("max");
        a.Done();
    }
    r.Consume("targetArea");
    // Comes after the ellipse block on purpose: moving it up would let the ellipse point overwrite
    // the explicit position.
    if (r.HasValue("position")) p.position = ReadVector3(r.Child("position")) + origin;
    r.Consume("position");
    r.Optional("path", p.ownPath);
    // nextPier is required once pathDistance is given. Without pathDistance the key is still
    // consumed below, but its value is not used.
    if (r.HasValue("pathDistance")) {
        p.hasPathDistance = true;
        r.Field("pathDistance", p.pathDistance);
        r.Field("nextPier", p.nextPier);
    }
    r.Consume("nextPier");
    r.Done();
    return p;
}

} // namespace

// Keeps list order: piers[i] comes from list.Element(i). CheckPierPaths relies on this to report
// faults at the right element, and pier sets refer to piers by this index.
std::vector<PierSpec> ReadPiers(const ContentReader& list, Vector3 origin) {
    std::vector<PierSpec> piers;
    list.ExpectArray();
    for (std::size_t i = 0; i < list.Size(); ++i) {
        piers.push_back(ReadPier(list.Element(i), origin));
    }
    return piers;
}

// Checks what a single pier cannot know: the named paths, the closed path and the other piers. It
// also writes the final position of path-distance piers, so it has to run before BuildPiers. ring
// may be null as long as no pier has a pathDistance.
void CheckPierPaths(const ContentReader& list, std::vector<PierSpec>& piers,
                    const NamedPaths& paths, const platform::BezierPath* ring,
                    const std::string& ringId) {
    for (std::size_t i = 0; i < piers.size(); ++i) {
        PierSpec& pier = piers[i];
        const ContentReader e = list.Element(i);
        if (!pier.ownPath.empty()) {
            bool found = false;
            for (const auto& entry : paths) found = found || entry.first == pier.ownPath;
            if (!found)
                e.Child("path").Fail(fmt::format("no path \"{}\" in \"paths\"", pier.ownPath));
        }
        if (!pier.hasPathDistance) continue;
        if (ring == nullptr) e.Child("pathDistance").Fail("the passage has no closed path");
        // The upper end is excluded because the path is a loop: on a ring of length 120, distance
        // 120 is the same point as 0. The ring is dereferenced here, which relies on Fail not
        // returning.
        if (pier.pathDistance < 0.0f || pier.pathDistance >= ring->Length()) {
            e.Child("pathDistance")
                .Fail(
                    fmt::format("must lie in [0, {:.2f}) on path \"{}\"", ring->Length(), ringId));
        }
        bool found = false;
        for (const PierSpec& other : piers) found = found || other.name == pier.nextPier;
        if (!found) e.Child("nextPier").Fail(fmt::format("no pier named \"{}\"", pier.nextPier));
        // Overrides the position from ReadPier. The ring's coordinates are used as they are, with
        // no origin added.
        pier.position = ring->PointAtDistance(pier.pathDistance, platform::EndRule::Loop);
    }
}

// Resolves pier names to indices into piers and checks that the listed piers carry the data the
// vehicle's movement needs. The vehicle is found through the transport type: prefabs gives the
// template, and the template's name gives the VehicleSpec.
std::vector<PierSetSpec>
ReadPierSets(const ContentReader& list, const std::vector<PierSpec>& piers,
             const std::map<TransportType, const platform::Template*>& prefabs,
             const std::vector<std::string>& pathPool) {
    std::vector<PierSetSpec> sets;
    list.ExpectArray();
    for (std::size_t i = 0; i < list.Size(); ++i) {
        ContentReader e = list.Element(i);
        PierSetSpec info{};
        e.Field("transportType", info.type);
        std::vector<std::string> names;
        e.Field("piers", names);
        e.Done();
        bool hasRecieve = false;
        bool hasRelease = false;
        for (const std::string& n : names) {
            // piers.size() stands for "not found". The scan does not stop at a match, so the last
            // pier with that name would win.
            std::size_t found = piers.size();
            for (std::size_t k = 0; k < piers.size(); ++k) {
                if (piers[k].name == n) found = k;
            }
            if (found == piers.size()) {
                e.Child("piers").Fail(fmt::format("no pier named \"{}\"", n));
            }
            hasRecieve = hasRecieve || piers[found].type == Pier::PierType::Recieve;
            hasRelease = hasRelease || piers[found].type == Pier::PierType::Release;
            info.piers.push_back(found);
        }
        // An empty name list fails here too, since both flags stay false. One pier has one type,
        // so a set that passes has at least two entries.
        if (!hasRecieve || !hasRelease) {
            e.Child("piers").Fail("the pier set needs a Recieve and a Release pier");
        }
        auto prefab = prefabs.find(info.type);
        if (prefab == prefabs.end()) {
            e.Child("transportType").Fail("no vehicle template for this kind");
        }
        const VehicleSpec& vehicle = *VehicleSpecs()[prefab->second->name()];
        // Applies to each pier of the set, whatever its type: one Recieve pier with an ellipse
        // does not make up for a Release pier without one.
        for (std::size_t k : info.piers) {
            const PierSpec& pier = piers[k];
            if (vehicle.movement == MovementKind::Ellipse && !pier.hasEllipse) {
                e.Fail(fmt::format("pier \"{}\" ({}) has no ellipse for {}", pier.name, pier.path,
                                   "EllipseMovementController"));
            }
            if (vehicle.movement == MovementKind::Linear && !pier.hasArea) {
                e.Fail(fmt::format("pier \"{}\" ({}) has no targetArea for {}", pier.name,
                                   pier.path, "TransportLinearMovementController"));
            }
            // Depends on the passage and not on the pier; the list cannot be empty at this point,
            // so the check runs at least once.
            if (vehicle.movement == MovementKind::PoolPath && pathPool.empty()) {
                e.Fail(fmt::format("the passage has no \"pathPool\" for {}",
                                   "TransportBezierMovementController"));
            }
            if (vehicle.movement == MovementKind::SinglePath && pier.ownPath.empty()) {
                e.Fail(fmt::format("pier \"{}\" ({}) has no path for {}", pier.name, pier.path,
                                   "TransportSingleBezierMovementController"));
            }
            if (vehicle.movement == MovementKind::CirclePath && !pier.hasPathDistance) {
                e.Fail(fmt::format("pier \"{}\" ({}) has no pathDistance for {}", pier.name,
                                   pier.path, "TransportBezierCircleMovementController"));
            }
        }
        sets.push_back(std::move(info));
    }
    return sets;
}

// Creates one object per spec under root and returns the Pier components in the same order, so the
// indices held in a PierSetSpec also select from the result.
std::vector<Pier*> BuildPiers(platform::GameObject& root, const std::vector<PierSpec>& piers,
                              const NamedPaths& paths) {
    std::vector<Pier*> built;
    for (const PierSpec& spec : piers) {
        platform::GameObject* object = platform::GameObject::Create(spec.name, root.transform());
        // A world position, because the spec already includes the origin.
        object->transform().SetPosition(spec.position);
        auto* pier = object->AddComponent<Pier>();
        pier->_pierType = spec.type;
        pier->_ids = spec.ids;
        if (spec.hasEllipse) {
            auto* e = object->AddComponent<EllipsTrajectoryComponent>();
            e->_ellipse = spec.ellipse;
            e->SetTargetAlpha(spec.targetAlpha);
        }
        if (spec.hasArea) {
            auto* a = object->AddComponent<PierTargetAreaComponent>();
            a->_targetArea = spec.area;
            a->_isBackpath = spec.isBackpath;
        }
        if (spec.hasPathDistance) {
            object->AddComponent<PierBezierTrajectoryComponent>()->_targetPathDistance =
                spec.pathDistance;
        }
        for (const auto& [id, path] : paths) {
            if (id != spec.ownPath) continue;
            // The pier's own path, for single-path vehicles.
            auto* own = object->AddComponent<BezierPathComponent>();
            own->_id = id;
            own->_path = path;
        }
        built.push_back(pier);
    }
    // Linking needs a second pass, as a pier may name one that comes later in the list: with A
    // pointing to B and B to A, B does not exist yet while A is being built.
    for (std::size_t i = 0; i < piers.size(); ++i) {
        if (!piers[i].hasPathDistance) continue;
        auto* trajectory = built[i]->GetComponent<PierBezierTrajectoryComponent>();
        for (std::size_t k = 0; k < piers.size(); ++k)
            if (piers[k].name == piers[i].nextPier) trajectory->_nextPier = built[k];
    }
    return built;
}

} // namespace PassageBuilders
