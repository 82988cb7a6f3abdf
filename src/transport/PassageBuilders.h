// What a passage template is read into, and the builders that make its scene objects: bodies,
// vehicles, piers and the passage's own paths, crowd and routes, one file each. Only the passage
// template's files include this; the game asks PassageTemplate.
#pragma once

#include "passages/PassageTransportSettings.h"
#include "platform/bezier_path.h"
#include "platform/content_json.h"
#include "platform/math.h"
#include "transport/EllipsTrajectoryComponent.h"
#include "transport/Pier.h"
#include "transport/PierTargetAreaComponent.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class GameObject;
class Template;
} // namespace platform

namespace PassageBuilders {

using platform::ContentReader;
using platform::Vector3;

// Vehicles (PassageVehiclesBuilder.cpp).
enum class MovementKind { None, Ellipse, Linear, CirclePath, PoolPath, SinglePath };

struct ComponentSpec {
    std::string type;
    nlohmann::json fields;
    std::string path;
};

struct VehicleSpec {
    std::string file;
    std::string root;
    TransportType type = TransportType::None;
    std::vector<ComponentSpec> components;
    std::vector<std::pair<int, const platform::Template*>> bodies;
    MovementKind movement = MovementKind::None;
    std::string reciever;
    float minFollowGap = 3.0f;
};

// Every vehicle template read so far, by resource path.
std::map<std::string, std::shared_ptr<VehicleSpec>>& VehicleSpecs();
// The passage's "transports" map: the vehicle template of each kind.
void ReadTransports(const ContentReader& map,
                    std::map<TransportType, const platform::Template*>& prefabs);

// Piers (PassagePiersBuilder.cpp).
struct PierSpec {
    std::string name;
    Pier::PierType type = Pier::PierType::None;
    std::vector<std::string> ids;
    bool hasEllipse = false;
    Ellipse ellipse;
    float targetAlpha = 0.0f;
    bool hasArea = false;
    RectArea area;
    bool isBackpath = true;
    Vector3 position{0.0f};
    std::string path;
    std::string ownPath;
    bool hasPathDistance = false;
    float pathDistance = 0.0f;
    std::string nextPier;
};

// The passage's named paths, moved to its origin.
using NamedPaths = std::vector<std::pair<std::string, platform::BezierPath>>;

// A pier set: the piers (indices into the passage's piers) one kind of vehicle serves.
struct PierSetSpec {
    TransportType type;
    std::vector<std::size_t> piers;
};

std::vector<PierSpec> ReadPiers(const ContentReader& list, Vector3 origin);
// Checks the piers' own paths and places the piers that sit on the closed path.
void CheckPierPaths(const ContentReader& list, std::vector<PierSpec>& piers,
                    const NamedPaths& paths, const platform::BezierPath* ring,
                    const std::string& ringId);
std::vector<PierSetSpec>
ReadPierSets(const ContentReader& list, const std::vector<PierSpec>& piers,
             const std::map<TransportType, const platform::Template*>& prefabs,
             const std::vector<std::string>& pathPool);
std::vector<Pier*> BuildPiers(platform::GameObject& root, const std::vector<PierSpec>& piers,
                              const NamedPaths& paths);

// The passage's own objects (PassageSceneBuilder.cpp).
// "paths", with the first closed one as the ring.
void ReadPaths(const ContentReader& r, Vector3 origin, NamedPaths& paths,
               const platform::BezierPath*& ring, std::string& ringId);
// "pathPool", every name required in `paths`.
std::vector<std::string> ReadPathPool(const ContentReader& r, const NamedPaths& paths);
void BuildPaths(platform::GameObject& root, const NamedPaths& paths,
                const std::vector<std::string>& pathPool);
void BuildCrowd(const ContentReader& c, platform::GameObject& root, Vector3 origin);
void BuildRoutes(const ContentReader& list, platform::GameObject& root, Vector3 origin);

// Goods points and logistics props (PassagePointsBuilder.cpp): "props" and "points".
void BuildPropsAndPoints(const ContentReader& r, platform::GameObject& root, Vector3 origin,
                         const std::string& passageId);

} // namespace PassageBuilders
