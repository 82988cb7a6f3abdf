// The passage's own objects from its template: named paths and the path pool, the crowd that
// waits at the piers and the walking routes.
#include "transport/PassageBuilders.h"

#include "crowds/CrowdController.h"
#include "crowds/DestinationsRoute.h"
#include "platform/bezier_path.h"
#include "platform/content_json.h"
#include "platform/object.h"
#include "transport/BezierPathComponent.h"
#include "transport/BezierPathController.h"
#include "transport/PassageTemplate.h"
#include "transport/PassageTemplateReaders.h"

#include <fmt/format.h>

using PassageTemplateReaders::ReadColor;
using PassageTemplateReaders::ReadGroundRect;
using PassageTemplateReaders::ReadVector3;

namespace PassageBuilders {

// Turns the path, crowd and route parts of a passage template into scene objects under the passage
// root. Paths come in two steps: ReadPaths and ReadPathPool fill and check plain data before any
// object exists, and BuildPaths later turns that data into objects. BuildCrowd and BuildRoutes
// read and build in one pass, so a fault there is thrown when the root already exists, and
// PassageTemplate::Build destroys that root. Positions are authored relative to the passage and
// moved by its origin while they are read.
void ReadPaths(const ContentReader& r, Vector3 origin, NamedPaths& paths,
               const platform::BezierPath*& ring, std::string& ringId) {
    if (r.HasValue("paths")) {
        ContentReader map = r.Child("paths");
        map.ExpectObject();
        for (auto it = map.Json().begin(); it != map.Json().end(); ++it) {
            platform::BezierPath path;
            platform::ReadContent(map.Child(it.key()), path);
            paths.emplace_back(it.key(), path.Translated(origin));
        }
        // The ring is the first closed path in list order, and an already set ring is kept. This
        // is a second loop because ring points into paths: taken while the list was still growing,
        // the pointer could dangle after an append. The caller must not add paths afterwards
        // either.
        for (const auto& [id, path] : paths) {
            if (ring == nullptr && path.IsClosed()) {
                ring = &path;
                ringId = id;
            }
        }
    }
}

std::vector<std::string> ReadPathPool(const ContentReader& r, const NamedPaths& paths) {
    std::vector<std::string> pathPool;
    r.Optional("pathPool", pathPool);
    // Every pool name must match a path id, and the fault names the index of the entry that does
    // not. A name listed twice is harmless, as BuildPaths only asks whether a path is in the pool.
    for (std::size_t i = 0; i < pathPool.size(); ++i) {
        bool found = false;
        for (const auto& entry : paths) found = found || entry.first == pathPool[i];
        if (!found) {
            r.Child("pathPool")
                .Element(i)
                .Fail(fmt::format("no path \"{}\" in \"paths\"", pathPool[i]));
        }
    }
    return pathPool;
}

void BuildPaths(platform::GameObject& root, const NamedPaths& paths,
                const std::vector<std::string>& pathPool) {
    // Pool paths sit under the pool, which takes its children when it is enabled.
    platform::GameObject* pool =
        pathPool.empty() ? nullptr : platform::GameObject::Create("PathPool", root.transform());
    for (const auto& [id, path] : paths) {
        bool pooled = false;
        for (const std::string& p : pathPool) pooled = pooled || p == id;
        // The pool is dereferenced only when this id was found in pathPool, which means the list
        // is not empty and the pool object was created above.
        platform::GameObject* object = platform::GameObject::Create(
            "Path_" + id, pooled ? pool->transform() : root.transform());
        auto* component = object->AddComponent<BezierPathComponent>();
        component->_id = id;
        component->_path = path;
    }
    // Added last, once the pooled paths are its children; added before the loop, the controller
    // could be enabled while the pool is still empty.
    if (pool != nullptr) pool->AddComponent<BezierPathController>();
}

void BuildCrowd(const ContentReader& c, platform::GameObject& root, Vector3 origin) {
    platform::GameObject* object = platform::GameObject::Create("Crowd", root.transform());
    // Switched off before the controller is added, so that it does not start with unset fields.
    // PassageTemplate::Build finds the object by the name "Crowd" and activates it after
    // everything else is built.
    object->SetActive(false);
    auto* crowd = object->AddComponent<CrowdController>();
    object->transform().SetPosition(ReadVector3(c.Child("anchor")) + origin);
    if (c.HasValue("yaw")) {
        float yaw = 0.0f;
        c.Field("yaw", yaw);
        // The yaw is authored in degrees and turns the crowd about the vertical axis; without the
        // key the rotation stays as created.
        object->transform().SetRotation(
            glm::angleAxis(glm::radians(yaw), Vector3(0.0f, 1.0f, 0.0f)));
    }
    crowd->_areaRect = ReadGroundRect(c.Child("area"), origin);
    crowd->_spawnRect = ReadGroundRect(c.Child("spawn"), origin);
    crowd->_exitAreaRect = ReadGroundRect(c.Child("exit"), origin);
    crowd->_tempAreaRect = ReadGroundRect(c.Child("temp"), origin);
    // These keys were read through child readers, so they are marked as handled here, before Done
    // checks the object. A new key read that way has to join the list.
    for (const char* k : {"anchor", "yaw", "area", "spawn", "exit", "temp"}) c.Consume(k);
    c.Optional("delayBeforeAppear", crowd->_delayBeforeAppear);
    c.Optional("crowdMaxTimeScale", crowd->_crowdMaxTimeScale);
    c.Optional("recieveMaxTimeScale", crowd->_recieveMaxTimeScale);
    c.Optional("positioning", crowd->_crowdPositioningSettings);
    if (c.HasValue("colorPairs")) {
        ContentReader pairs = c.Child("colorPairs");
        pairs.ExpectArray();
        for (std::size_t i = 0; i < pairs.Size(); ++i) {
            ContentReader p = pairs.Element(i);
            ColorPassengerPair pair;
            p.Field("colorId", pair._colorId);
            ContentReader figures = p.Child("figures");
            figures.ExpectArray();
            for (std::size_t f = 0; f < figures.Size(); ++f) {
                pair._figures.push_back(ReadColor(figures.Element(f)));
            }
            p.Consume("figures");
            p.Done();
            crowd->_passengersByColors.push_back(std::move(pair));
        }
    }
    c.Consume("colorPairs");
    c.Done();
    // The root is named after the passage id, so its name selects this passage's own passenger
    // template.
    crowd->_passengerPrefab = &PassageTemplate::PassengerTemplate(root.name());
}

void BuildRoutes(const ContentReader& list, platform::GameObject& root, Vector3 origin) {
    list.ExpectArray();
    for (std::size_t i = 0; i < list.Size(); ++i) {
        ContentReader e = list.Element(i);
        std::string id;
        e.Field("id", id);
        platform::GameObject* object =
            platform::GameObject::Create("Route_" + id, root.transform());
        auto* route = object->AddComponent<DestinationsRoute>();
        route->_routeId = id;
        ContentReader stops = e.Child("stops");
        stops.ExpectArray();
        if (stops.Size() == 0) stops.Fail("a route needs at least one stop");
        for (std::size_t k = 0; k < stops.Size(); ++k) {
            ContentReader stop = stops.Element(k);
            platform::GameObject* marker =
                platform::GameObject::Create(fmt::format("Stop{}", k), object->transform());
            // The marker is a child of the route object but is placed in passage coordinates plus
            // origin, not relative to the route or the previous stop.
            marker->transform().SetPosition(ReadVector3(stop.Child("position")) + origin);
            stop.Consume("position");
            Destination d;
            d._targetTransform = &marker->transform();
            stop.Field("duration", d._targetDuration);
            // Written as a negated comparison so that NaN is refused along with negative values;
            // zero is accepted.
            if (!(d._targetDuration >= 0.0f)) stop.Child("duration").Fail("must not be negative");
            stop.Done();
            route->_destinations.push_back(d);
        }
        e.Consume("stops");
        e.Done();
    }
}

} // namespace PassageBuilders
