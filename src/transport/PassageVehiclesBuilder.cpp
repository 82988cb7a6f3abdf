// Reading passage, vehicle and body templates and building their scene objects.
#include "transport/PassageTemplate.h"

#include "crowds/CrowdController.h"
#include "crowds/DestinationsRoute.h"
#include "crowds/Passenger.h"
#include "crowds/PeopleReciever.h"
#include "crowds/PeopleRecieverBalloon.h"
#include "crowds/PeopleRecieverController.h"
#include "crowds/PeopleRecieverHelicopter.h"
#include "crowds/PeopleRecieverHelicopterController.h"
#include "passages/PassageHousesBuilder.h"
#include "platform/assets.h"
#include "platform/bezier_path.h"
#include "platform/content_values.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/palette.h"
#include "transport/ActivePassageComponent.h"
#include "transport/BezierPathComponent.h"
#include "transport/BezierPathController.h"
#include "transport/BodyLooksTemplate.h"
#include "transport/EllipsTrajectoryComponent.h"
#include "transport/EllipseMovementBalloonController.h"
#include "transport/EllipseMovementController.h"
#include "transport/FerryFxController.h"
#include "transport/PassangerPlace.h"
#include "transport/Pier.h"
#include "transport/PierBezierTrajectoryComponent.h"
#include "transport/PierTargetAreaComponent.h"
#include "transport/TrafficResolver.h"
#include "transport/TransportAnimationsController.h"
#include "transport/TransportAppearController.h"
#include "transport/TransportBezierCircleMovementController.h"
#include "transport/TransportBezierMovementController.h"
#include "transport/TransportBody.h"
#include "transport/TransportBodyController.h"
#include "transport/TransportComponent.h"
#include "transport/TransportDurationsComponent.h"
#include "transport/TransportFishBoatHangarComponent.h"
#include "transport/TransportFutureCarComponent.h"
#include "transport/TransportLinearMovementController.h"
#include "transport/TransportMoneyLabel.h"
#include "transport/TransportMoonPierComponent.h"
#include "transport/TransportPassengersPlacesController.h"
#include "transport/TransportRecieveMoneyController.h"
#include "transport/TransportResourceRecieverController.h"
#include "transport/TransportResourcesComponent.h"
#include "transport/TransportResourcesPlaceController.h"
#include "transport/TransportSingleBezierMovementController.h"
#include "transport/TransportTrainComponent.h"
#include "transport/TurnAroundController.h"
#include "transport/views/MoneyLabelView.h"
#include "transport/views/TransportView.h"

#include <fmt/format.h>

#include <memory>

using platform::ContentError;
using platform::ContentReader;
using platform::Vector3;

namespace {

Vector3 ReadVector3(const ContentReader& r) {
    return platform::ReadValue<Vector3>(r);
}

platform::Vector2 ReadVector2(const ContentReader& r) {
    return platform::ReadValue<platform::Vector2>(r);
}

platform::Color ReadColor(const ContentReader& r) {
    return platform::ReadValue<platform::Color>(r);
}

// A rectangle on the ground from {"min": [x, z], "max": [x, z]}, moved by `origin`.
platform::Rect ReadGroundRect(const ContentReader& r, Vector3 origin) {
    r.ExpectObject();
    const platform::Vector2 lo = ReadVector2(r.Child("min"));
    const platform::Vector2 hi = ReadVector2(r.Child("max"));
    r.Consume("min");
    r.Consume("max");
    r.Done();
    if (hi.x < lo.x || hi.y < lo.y) r.Fail("\"max\" must not be below \"min\"");
    return {lo.x + origin.x, lo.y + origin.z, hi.x - lo.x, hi.y - lo.y};
}

enum class MovementKind { None, Ellipse, Linear, CirclePath, PoolPath, SinglePath };

struct ComponentSpec {
    std::string type;
    nlohmann::json fields;
    std::string path;
};

struct BodySpec {
    std::string className;
    std::string placeController;
    std::vector<BodyPrimitive> primitives;
    std::vector<Vector3> places;
    Vector3 areaMin{-0.5f, 0.0f, -0.5f};
    Vector3 areaMax{0.5f, 0.0f, 0.5f};
    Vector3 enter{0.0f};
    Vector3 exit{0.0f};
    std::vector<Vector3> cargo;
    BodyLooksSpec looks;
    // Built on the first drawn instance and shared by the rest.
    std::shared_ptr<const platform::Mesh> mesh;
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

std::map<std::string, std::shared_ptr<VehicleSpec>>& VehicleSpecs() {
    static std::map<std::string, std::shared_ptr<VehicleSpec>> specs;
    return specs;
}

BodySpec ReadBody(const ContentReader& r) {
    BodySpec spec;
    r.ExpectObject();
    r.Field("class", spec.className);
    static const char* CLASSES[] = {"BoatBody", "BalloonBody", "FunicularBody", "HelicopterBody",
                                    "TrainBody"};
    bool known = false;
    for (const char* c : CLASSES) known = known || spec.className == c;
    if (!known) r.Child("class").Expected("a body class (BoatBody, BalloonBody, ...)");
    r.Optional("placeController", spec.placeController);
    if (!spec.placeController.empty() &&
        spec.placeController != "TransportPassengersPlacesController" &&
        spec.placeController != "TransportResourcesPlaceController") {
        r.Child("placeController").Expected("a place controller class");
    }
    if (r.HasValue("primitives")) {
        ContentReader list = r.Child("primitives");
        list.ExpectArray();
        for (std::size_t i = 0; i < list.Size(); ++i) {
            ContentReader p = list.Element(i);
            BodyPrimitive prim;
            std::string shape;
            p.Field("shape", shape);
            if (shape == "box")
                prim.shape = BodyPrimitive::Shape::Box;
            else if (shape == "cylinder")
                prim.shape = BodyPrimitive::Shape::Cylinder;
            else if (shape == "cone")
                prim.shape = BodyPrimitive::Shape::Cone;
            else
                p.Child("shape").Expected("\"box\", \"cylinder\" or \"cone\"");
            prim.size = ReadVector3(p.Child("size"));
            if (p.HasValue("offset")) prim.offset = ReadVector3(p.Child("offset"));
            if (p.HasValue("color")) prim.color = ReadColor(p.Child("color"));
            p.Consume("size");
            p.Consume("offset");
            p.Consume("color");
            p.Done();
            spec.primitives.push_back(prim);
        }
    }
    r.Consume("primitives");
    auto readPoints = [&r](const char* key, std::vector<Vector3>& out) {
        if (!r.HasValue(key)) return;
        ContentReader list = r.Child(key);
        list.ExpectArray();
        for (std::size_t i = 0; i < list.Size(); ++i) out.push_back(ReadVector3(list.Element(i)));
    };
    readPoints("places", spec.places);
    readPoints("cargo", spec.cargo);
    r.Consume("places");
    r.Consume("cargo");
    if (r.HasValue("boardingArea")) {
        ContentReader area = r.Child("boardingArea");
        spec.areaMin = ReadVector3(area.Child("min"));
        spec.areaMax = ReadVector3(area.Child("max"));
        area.Consume("min");
        area.Consume("max");
        area.Done();
    }
    r.Consume("boardingArea");
    if (r.HasValue("enter")) spec.enter = ReadVector3(r.Child("enter"));
    if (r.HasValue("exit")) spec.exit = ReadVector3(r.Child("exit"));
    r.Consume("enter");
    r.Consume("exit");
    spec.looks.Read(r);
    r.Done();
    return spec;
}

TransportBody* AddBodyComponent(platform::GameObject& root, const std::string& className) {
    if (className == "BalloonBody") return root.AddComponent<BalloonBody>();
    if (className == "FunicularBody") return root.AddComponent<FunicularBody>();
    if (className == "HelicopterBody") return root.AddComponent<HelicopterBody>();
    if (className == "TrainBody") return root.AddComponent<TrainBody>();
    return root.AddComponent<BoatBody>();
}

void BuildBody(platform::GameObject& root, BodySpec& spec) {
    TransportBody* body = AddBodyComponent(root, spec.className);
    if (TransportView::IsDrawn()) {
        if (!spec.mesh) {
            spec.mesh =
                std::make_shared<platform::Mesh>(TransportView::BuildBodyMesh(spec.primitives));
        }
        TransportView::AttachBody(root, spec.mesh);
    }
    body->_primitives = spec.primitives;
    body->_templateName = root.name();
    spec.looks.Build(root, *body);
    if (spec.placeController == "TransportPassengersPlacesController") {
        auto* places = root.AddComponent<TransportPassengersPlacesController>();
        for (std::size_t i = 0; i < spec.places.size(); ++i) {
            platform::GameObject* seat =
                platform::GameObject::Create(fmt::format("Place{}", i), root.transform());
            seat->transform().SetLocalPosition(spec.places[i]);
            places->_passangerPlaces.push_back(seat->AddComponent<PassangerPlace>());
        }
        places->_availableAreaMin = spec.areaMin;
        places->_availableAreaMax = spec.areaMax;
        places->_ferryEnterPosition = spec.enter;
        places->_ferryExitPosition = spec.exit;
        body->_transportPlaceController = places;
    } else if (spec.placeController == "TransportResourcesPlaceController") {
        auto* cargo = root.AddComponent<TransportResourcesPlaceController>();
        for (std::size_t i = 0; i < spec.cargo.size(); ++i) {
            platform::GameObject* piece =
                platform::GameObject::Create(fmt::format("Cargo{}", i), root.transform());
            piece->transform().SetLocalPosition(spec.cargo[i]);
            cargo->_resources.push_back(piece);
        }
        body->_transportPlaceController = cargo;
    }
}

void ApplyComponent(platform::GameObject& root, const VehicleSpec& vehicle,
                    const ComponentSpec& spec) {
    ContentReader r(spec.fields, vehicle.file, spec.path);
    r.Consume("$type");
    if (spec.type == "TransportBodyController") {
        auto* c = root.AddComponent<TransportBodyController>();
        c->_bodies = vehicle.bodies;
        c->_bodyParentTransform = root.transform().Find("Body");
        r.Consume("bodies");
    } else if (spec.type == "EllipseMovementController") {
        auto* c = root.AddComponent<EllipseMovementController>();
        r.Optional("isClockwise", c->_isClockwise);
        r.Optional("additionalTimeScaleCurve", c->_additionalTimeScaleCurve);
    } else if (spec.type == "EllipseMovementBalloonController") {
        auto* c = root.AddComponent<EllipseMovementBalloonController>();
        r.Optional("isClockwise", c->_isClockwise);
        r.Optional("additionalTimeScaleCurve", c->_additionalTimeScaleCurve);
    } else if (spec.type == "TransportBezierCircleMovementController") {
        auto* c = root.AddComponent<TransportBezierCircleMovementController>();
        r.Optional("additionalTimeScaleCurve", c->_additionalTimeScaleCurve);
        r.Optional("minFollowGap", c->_minFollowGap);
    } else if (spec.type == "TransportSingleBezierMovementController") {
        auto* c = root.AddComponent<TransportSingleBezierMovementController>();
        r.Optional("additionalTimeScaleCurve", c->_additionalTimeScaleCurve);
    } else if (spec.type == "TransportBezierMovementController") {
        auto* c = root.AddComponent<TransportBezierMovementController>();
        r.Optional("additionalTimeScaleCurve", c->_additionalTimeScaleCurve);
    } else if (spec.type == "TransportAnimationsController") {
        root.AddComponent<TransportAnimationsController>();
    } else if (spec.type == "TransportTimeScaleAnimationsController") {
        root.AddComponent<TransportTimeScaleAnimationsController>();
    } else if (spec.type == "FerryFxController") {
        root.AddComponent<FerryFxController>();
    } else if (spec.type == "TransportAppearController") {
        r.Optional("appearTriggerName",
                   root.AddComponent<TransportAppearController>()->_appearTriggerName);
    } else if (spec.type == "TurnAroundController") {
        r.Optional("duration", root.AddComponent<TurnAroundController>()->_duration);
    } else if (spec.type == "TransportLinearMovementController") {
        auto* c = root.AddComponent<TransportLinearMovementController>();
        r.Optional("additionalTimeScaleCurve", c->_additionalTimeScaleCurve);
        r.Optional("moveCurve", c->_moveCurve);
    } else if (spec.type == "PeopleReciever") {
        root.AddComponent<PeopleReciever>();
    } else if (spec.type == "PeopleRecieverHelicopterController") {
        r.Optional("duration", root.AddComponent<PeopleRecieverHelicopterController>()->_duration);
    } else if (spec.type == "PeopleRecieverBalloon") {
        root.AddComponent<PeopleRecieverBalloon>();
    } else if (spec.type == "PeopleRecieverController") {
        root.AddComponent<PeopleRecieverController>();
    } else if (spec.type == "PeopleRecieverHelicopter") {
        root.AddComponent<PeopleRecieverHelicopter>();
    } else if (spec.type == "TransportResourceRecieverController") {
        auto* c = root.AddComponent<TransportResourceRecieverController>();
        int pointType = static_cast<int>(c->_resourcePointType);
        r.Optional("resourcePointType", pointType);
        if (pointType < 0 || pointType > static_cast<int>(ResourcePointType::Hangar)) {
            r.Child("resourcePointType").Expected("a point type (0 none, 1 pier, 2 hangar)");
        }
        c->_resourcePointType = static_cast<ResourcePointType>(pointType);
    } else if (spec.type == "TransportRecieveMoneyController") {
        auto* c = root.AddComponent<TransportRecieveMoneyController>();
        r.Optional("intervalForShow", c->_intervalForShow);
        if (r.HasValue("moneyLabelOffset"))
            c->_moneyLabelOffset = ReadVector3(r.Child("moneyLabelOffset"));
        r.Consume("moneyLabelOffset");
        c->_moneyRecievedObjectPrefab = &PassageTemplate::MoneyLabelTemplate();
        c->_moneyRecievedCritObjectPrefab = &PassageTemplate::CritLabelTemplate();
    } else if (spec.type == "TransportDurationsComponent") {
        auto* c = root.AddComponent<TransportDurationsComponent>();
        r.Optional("moveDurationsCount", c->_moveDurationsCount);
        r.Optional("releaseDurationsCount", c->_releaseDurationsCount);
        r.Optional("recieveDurationsCount", c->_recieveDurationsCount);
        r.Optional("incomeMultiplier", c->_incomeMultiplier);
    }
    r.Done();
}

const char* KNOWN_COMPONENTS[] = {"TransportBodyController",
                                  "EllipseMovementController",
                                  "TransportLinearMovementController",
                                  "PeopleReciever",
                                  "PeopleRecieverController",
                                  "TransportRecieveMoneyController",
                                  "TransportDurationsComponent",
                                  "EllipseMovementBalloonController",
                                  "TurnAroundController",
                                  "PeopleRecieverBalloon",
                                  "PeopleRecieverHelicopterController",
                                  "PeopleRecieverHelicopter",
                                  "TransportResourceRecieverController",
                                  "TransportBezierCircleMovementController",
                                  "TransportBezierMovementController",
                                  "TransportSingleBezierMovementController",
                                  "TransportAnimationsController",
                                  "TransportTimeScaleAnimationsController",
                                  "FerryFxController",
                                  "TransportAppearController"};

// Vehicle root classes content may name; each runs its own kind of trip cycle.
const char* KNOWN_ROOTS[] = {
    "TransportComponent",         "TransportResourcesComponent",      "TransportTrainComponent",
    "TransportFishBoatComponent", "TransportFishBoatHangarComponent", "TransportFutureCarComponent",
    "TransportMoonPierComponent"};

TransportComponent* AddRootComponent(platform::GameObject& root, const std::string& className) {
    if (className == "TransportResourcesComponent")
        return root.AddComponent<TransportResourcesComponent>();
    if (className == "TransportTrainComponent") return root.AddComponent<TransportTrainComponent>();
    if (className == "TransportFishBoatComponent")
        return root.AddComponent<TransportFishBoatComponent>();
    if (className == "TransportFishBoatHangarComponent")
        return root.AddComponent<TransportFishBoatHangarComponent>();
    if (className == "TransportFutureCarComponent")
        return root.AddComponent<TransportFutureCarComponent>();
    if (className == "TransportMoonPierComponent")
        return root.AddComponent<TransportMoonPierComponent>();
    return root.AddComponent<TransportComponent>();
}

std::shared_ptr<VehicleSpec> ReadVehicle(const std::string& resourcePath) {
    platform::AssetLibrary& library = platform::Assets::Library();
    const nlohmann::json& json = library.LoadJson(resourcePath);
    auto spec = std::make_shared<VehicleSpec>();
    spec->file = library.DisplayFile(resourcePath);
    ContentReader r(json, spec->file, {}, &library);
    r.ExpectObject();
    r.Field("root", spec->root);
    bool knownRoot = false;
    for (const char* k : KNOWN_ROOTS) knownRoot = knownRoot || spec->root == k;
    if (!knownRoot) r.Child("root").Expected("a vehicle root class (TransportComponent, ...)");
    r.Field("transportType", spec->type);
    ContentReader list = r.Child("components");
    r.Consume("components");
    list.ExpectArray();
    for (std::size_t i = 0; i < list.Size(); ++i) {
        ContentReader c = list.Element(i);
        ComponentSpec component;
        c.Field("$type", component.type);
        bool known = false;
        for (const char* k : KNOWN_COMPONENTS) known = known || component.type == k;
        if (!known) c.Child("$type").Expected("a vehicle component class");
        component.fields = c.Json();
        component.path = c.Path();
        if (component.type == "EllipseMovementController" ||
            component.type == "EllipseMovementBalloonController")
            spec->movement = MovementKind::Ellipse;
        if (component.type == "TransportLinearMovementController") {
            spec->movement = MovementKind::Linear;
        }
        if (component.type == "TransportBezierMovementController") {
            spec->movement = MovementKind::PoolPath;
        }
        if (component.type == "TransportSingleBezierMovementController") {
            spec->movement = MovementKind::SinglePath;
        }
        if (component.type == "TransportBezierCircleMovementController") {
            spec->movement = MovementKind::CirclePath;
            float gap = 3.0f;
            c.Optional("minFollowGap", gap);
            if (!(gap > 0.0f)) c.Child("minFollowGap").Fail("the follow gap must be positive");
            spec->minFollowGap = gap;
        }
        if (component.type == "PeopleRecieverController" ||
            component.type == "PeopleRecieverHelicopterController" ||
            component.type == "TransportResourceRecieverController")
            spec->reciever = component.type;
        if (component.type == "TransportResourceRecieverController" &&
            c.HasValue("resourcePointType")) {
            // Checked here too: fields are applied only when a vehicle is built.
            int pointType = 0;
            c.Optional("resourcePointType", pointType);
            if (pointType < 0 || pointType > static_cast<int>(ResourcePointType::Hangar)) {
                c.Child("resourcePointType").Expected("a point type (0 none, 1 pier, 2 hangar)");
            }
        }
        if (component.type == "TransportBodyController") {
            ContentReader bodies = c.Child("bodies");
            bodies.ExpectArray();
            if (bodies.Size() == 0) bodies.Fail("a vehicle needs at least one body");
            for (std::size_t b = 0; b < bodies.Size(); ++b) {
                ContentReader entry = bodies.Element(b);
                int level = 0;
                std::string bodyPath;
                entry.Field("level", level);
                entry.Field("body", bodyPath);
                entry.Done();
                std::string error;
                const platform::Template* body = PassageTemplate::BodyTemplate(bodyPath, &error);
                if (body == nullptr) entry.Child("body").Fail(error);
                // The receiver decides which seats a body needs.
                spec->bodies.emplace_back(level, body);
            }
        }
        spec->components.push_back(std::move(component));
    }
    r.Done();
    if (spec->movement == MovementKind::None) list.Fail("the vehicle has no movement controller");
    if (spec->reciever.empty()) list.Fail("the vehicle has no receiver");
    // A people receiver needs passenger seats on every body, a goods receiver cargo places.
    const bool goods = spec->reciever == "TransportResourceRecieverController";
    for (const auto& [level, body] : spec->bodies) {
        platform::GameObject* probe = platform::Instantiate(*body);
        const bool fits =
            goods ? probe->GetComponent<TransportResourcesPlaceController>() != nullptr
                  : probe->GetComponent<TransportPassengersPlacesController>() != nullptr;
        platform::GameObject::Destroy(probe);
        if (!fits) {
            list.Fail(fmt::format("body '{}' (stage {}) has no {} places for {}", body->name(),
                                  level, goods ? "cargo" : "passenger", spec->reciever));
        }
    }
    return spec;
}

} // namespace

namespace PassageTemplate {

const platform::Template* BodyTemplate(const std::string& resourcePath, std::string* error) {
    if (const platform::Template* found = platform::Template::Find(resourcePath)) return found;
    try {
        platform::AssetLibrary& library = platform::Assets::Library();
        const nlohmann::json& json = library.LoadJson(resourcePath);
        ContentReader r(json, library.DisplayFile(resourcePath), {}, &library);
        auto spec = std::make_shared<BodySpec>(ReadBody(r));
        return &platform::Template::Register(
            resourcePath, [spec](platform::GameObject& root) { BuildBody(root, *spec); });
    } catch (const ContentError& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

const platform::Template* VehicleTemplate(const std::string& resourcePath, std::string* error) {
    if (const platform::Template* found = platform::Template::Find(resourcePath)) return found;
    std::shared_ptr<VehicleSpec> spec;
    try {
        spec = ReadVehicle(resourcePath);
    } catch (const ContentError& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    VehicleSpecs()[resourcePath] = spec;
    return &platform::Template::Register(resourcePath, [spec](platform::GameObject& root) {
        auto* transport = AddRootComponent(root, spec->root);
        transport->_transportType = spec->type;
        platform::GameObject::Create("Body", root.transform());
        for (const ComponentSpec& c : spec->components) ApplyComponent(root, *spec, c);
    });
}

const platform::Template& PassengerTemplate() {
    static const platform::Template& t = platform::Template::Register(
        "crowds/Passenger", [](platform::GameObject& root) { root.AddComponent<Passenger>(); });
    return t;
}

const platform::Template& MoneyLabelTemplate() {
    static const platform::Template& t =
        platform::Template::Register("transport/MoneyLabel", [](platform::GameObject& root) {
            root.AddComponent<TransportMoneyLabel>();
            if (TransportView::IsDrawn()) MoneyLabelView::Attach(root, false);
        });
    return t;
}

const platform::Template& CritLabelTemplate() {
    static const platform::Template& t =
        platform::Template::Register("transport/CritLabel", [](platform::GameObject& root) {
            root.AddComponent<TransportMoneyLabel>();
            if (TransportView::IsDrawn()) MoneyLabelView::Attach(root, true);
        });
    return t;
}

namespace {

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

PierSpec ReadPier(const ContentReader& r, Vector3 origin) {
    PierSpec p;
    p.path = r.Path();
    r.Field("name", p.name);
    r.Field("pierType", p.type);
    r.Optional("ids", p.ids);
    if (r.HasValue("ellipse")) {
        ContentReader e = r.Child("ellipse");
        p.hasEllipse = true;
        p.ellipse.center = ReadVector3(e.Child("center")) + origin;
        p.ellipse.radius = ReadVector2(e.Child("radius"));
        e.Optional("yaw", p.ellipse.yaw);
        e.Field("targetAlpha", p.targetAlpha);
        e.Consume("center");
        e.Consume("radius");
        e.Done();
        if (!(p.ellipse.radius.x > 0.0f) || !(p.ellipse.radius.y > 0.0f)) {
            e.Child("radius").Fail("radii must be positive");
        }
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
    if (r.HasValue("position")) p.position = ReadVector3(r.Child("position")) + origin;
    r.Consume("position");
    r.Optional("path", p.ownPath);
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

PassageBuildResult Build(const std::string& resourcePath, Vector3 origin) {
    PassageBuildResult result;
    platform::GameObject* root = nullptr;
    try {
        platform::AssetLibrary& library = platform::Assets::Library();
        const nlohmann::json& json = library.LoadJson(resourcePath);
        const std::string file = library.DisplayFile(resourcePath);
        ContentReader r(json, file, {}, &library);
        r.ExpectObject();
        std::string passageId;
        r.Field("passageId", passageId);

        std::vector<PierSpec> piers;
        {
            ContentReader list = r.Child("piers");
            list.ExpectArray();
            for (std::size_t i = 0; i < list.Size(); ++i) {
                piers.push_back(ReadPier(list.Element(i), origin));
            }
        }
        r.Consume("piers");

        // Named paths of the passage (the circular ring, pool paths), moved to its origin.
        std::vector<std::pair<std::string, platform::BezierPath>> paths;
        const platform::BezierPath* ring = nullptr;
        std::string ringId;
        if (r.HasValue("paths")) {
            ContentReader map = r.Child("paths");
            map.ExpectObject();
            for (auto it = map.Json().begin(); it != map.Json().end(); ++it) {
                platform::BezierPath path;
                platform::ReadContent(map.Child(it.key()), path);
                paths.emplace_back(it.key(), path.Translated(origin));
            }
            for (const auto& [id, path] : paths) {
                if (ring == nullptr && path.IsClosed()) {
                    ring = &path;
                    ringId = id;
                }
            }
        }
        r.Consume("paths");
        std::vector<std::string> pathPool;
        r.Optional("pathPool", pathPool);
        for (std::size_t i = 0; i < pathPool.size(); ++i) {
            bool found = false;
            for (const auto& entry : paths) found = found || entry.first == pathPool[i];
            if (!found) {
                r.Child("pathPool")
                    .Element(i)
                    .Fail(fmt::format("no path \"{}\" in \"paths\"", pathPool[i]));
            }
        }
        bool trafficResolver = false;
        r.Optional("trafficResolver", trafficResolver);
        {
            ContentReader list = r.Child("piers");
            for (std::size_t i = 0; i < piers.size(); ++i) {
                PierSpec& pier = piers[i];
                const ContentReader e = list.Element(i);
                if (!pier.ownPath.empty()) {
                    bool found = false;
                    for (const auto& entry : paths) found = found || entry.first == pier.ownPath;
                    if (!found)
                        e.Child("path").Fail(
                            fmt::format("no path \"{}\" in \"paths\"", pier.ownPath));
                }
                if (!pier.hasPathDistance) continue;
                if (ring == nullptr) e.Child("pathDistance").Fail("the passage has no closed path");
                if (pier.pathDistance < 0.0f || pier.pathDistance >= ring->Length()) {
                    e.Child("pathDistance")
                        .Fail(fmt::format("must lie in [0, {:.2f}) on path \"{}\"", ring->Length(),
                                          ringId));
                }
                bool found = false;
                for (const PierSpec& other : piers) found = found || other.name == pier.nextPier;
                if (!found)
                    e.Child("nextPier").Fail(fmt::format("no pier named \"{}\"", pier.nextPier));
                pier.position = ring->PointAtDistance(pier.pathDistance, platform::EndRule::Loop);
            }
        }

        // Vehicle kinds first: the pier checks depend on their movement.
        {
            ContentReader map = r.Child("transports");
            map.ExpectObject();
            for (auto it = map.Json().begin(); it != map.Json().end(); ++it) {
                ContentReader entry = map.Child(it.key());
                auto type = platform::EnumFromName<TransportType>(it.key());
                if (!type) entry.Fail("unknown transport type");
                std::string path;
                platform::ContentValue<std::string>::Read(entry, path);
                std::string error;
                const platform::Template* t = VehicleTemplate(path, &error);
                if (t == nullptr) entry.Fail(error);
                result.TransportPrefabs[*type] = t;
            }
        }
        r.Consume("transports");

        struct InfoSpec {
            TransportType type;
            std::vector<std::size_t> piers;
        };
        std::vector<InfoSpec> infos;
        {
            ContentReader list = r.Child("piersInfos");
            list.ExpectArray();
            for (std::size_t i = 0; i < list.Size(); ++i) {
                ContentReader e = list.Element(i);
                InfoSpec info{};
                e.Field("transportType", info.type);
                std::vector<std::string> names;
                e.Field("piers", names);
                e.Done();
                bool hasRecieve = false;
                bool hasRelease = false;
                for (const std::string& n : names) {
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
                if (!hasRecieve || !hasRelease) {
                    e.Child("piers").Fail("the pier set needs a Recieve and a Release pier");
                }
                auto prefab = result.TransportPrefabs.find(info.type);
                if (prefab == result.TransportPrefabs.end()) {
                    e.Child("transportType").Fail("no vehicle template for this kind");
                }
                const VehicleSpec& vehicle = *VehicleSpecs()[prefab->second->name()];
                for (std::size_t k : info.piers) {
                    const PierSpec& pier = piers[k];
                    if (vehicle.movement == MovementKind::Ellipse && !pier.hasEllipse) {
                        e.Fail(fmt::format("pier \"{}\" ({}) has no ellipse for {}", pier.name,
                                           pier.path, "EllipseMovementController"));
                    }
                    if (vehicle.movement == MovementKind::Linear && !pier.hasArea) {
                        e.Fail(fmt::format("pier \"{}\" ({}) has no targetArea for {}", pier.name,
                                           pier.path, "TransportLinearMovementController"));
                    }
                    if (vehicle.movement == MovementKind::PoolPath && pathPool.empty()) {
                        e.Fail(fmt::format("the passage has no \"pathPool\" for {}",
                                           "TransportBezierMovementController"));
                    }
                    if (vehicle.movement == MovementKind::SinglePath && pier.ownPath.empty()) {
                        e.Fail(fmt::format("pier \"{}\" ({}) has no path for {}", pier.name,
                                           pier.path, "TransportSingleBezierMovementController"));
                    }
                    if (vehicle.movement == MovementKind::CirclePath && !pier.hasPathDistance) {
                        e.Fail(fmt::format("pier \"{}\" ({}) has no pathDistance for {}", pier.name,
                                           pier.path, "TransportBezierCircleMovementController"));
                    }
                }
                infos.push_back(std::move(info));
            }
        }
        r.Consume("piersInfos");

        // Everything read: build.
        root = platform::GameObject::Create(passageId);
        root->transform().SetPosition(origin);
        auto* passage = root->AddComponent<ActivePassageComponent>();
        passage->SetPassageId(passageId);
        std::vector<Pier*> built;
        for (const PierSpec& spec : piers) {
            platform::GameObject* object =
                platform::GameObject::Create(spec.name, root->transform());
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
        for (std::size_t i = 0; i < piers.size(); ++i) {
            if (!piers[i].hasPathDistance) continue;
            auto* trajectory = built[i]->GetComponent<PierBezierTrajectoryComponent>();
            for (std::size_t k = 0; k < piers.size(); ++k)
                if (piers[k].name == piers[i].nextPier) trajectory->_nextPier = built[k];
        }
        // Pool paths sit under the pool, which takes its children when it is enabled.
        platform::GameObject* pool =
            pathPool.empty() ? nullptr
                             : platform::GameObject::Create("PathPool", root->transform());
        for (const auto& [id, path] : paths) {
            bool pooled = false;
            for (const std::string& p : pathPool) pooled = pooled || p == id;
            platform::GameObject* object = platform::GameObject::Create(
                "Path_" + id, pooled ? pool->transform() : root->transform());
            auto* component = object->AddComponent<BezierPathComponent>();
            component->_id = id;
            component->_path = path;
        }
        if (pool != nullptr) pool->AddComponent<BezierPathController>();
        if (trafficResolver) {
            platform::GameObject::Create("TrafficResolver", root->transform())
                ->AddComponent<TrafficResolver>();
        }
        for (const InfoSpec& info : infos) {
            PiersInfo piersInfo;
            piersInfo.TransportType = info.type;
            for (std::size_t k : info.piers) piersInfo.Piers.push_back(built[k]);
            passage->PiersInfos.push_back(std::move(piersInfo));
        }

        if (r.HasValue("crowd")) {
            ContentReader c = r.Child("crowd");
            platform::GameObject* object = platform::GameObject::Create("Crowd", root->transform());
            object->SetActive(false);
            auto* crowd = object->AddComponent<CrowdController>();
            object->transform().SetPosition(ReadVector3(c.Child("anchor")) + origin);
            if (c.HasValue("yaw")) {
                float yaw = 0.0f;
                c.Field("yaw", yaw);
                object->transform().SetRotation(
                    glm::angleAxis(glm::radians(yaw), Vector3(0.0f, 1.0f, 0.0f)));
            }
            crowd->_areaRect = ReadGroundRect(c.Child("area"), origin);
            crowd->_spawnRect = ReadGroundRect(c.Child("spawn"), origin);
            crowd->_exitAreaRect = ReadGroundRect(c.Child("exit"), origin);
            crowd->_tempAreaRect = ReadGroundRect(c.Child("temp"), origin);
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
            crowd->_passengerPrefab = &PassengerTemplate();
        }
        r.Consume("crowd");
        if (r.HasValue("routes")) {
            // Walking routes (a helicopter's way off its pad): markers under the passage.
            ContentReader list = r.Child("routes");
            list.ExpectArray();
            for (std::size_t i = 0; i < list.Size(); ++i) {
                ContentReader e = list.Element(i);
                std::string id;
                e.Field("id", id);
                platform::GameObject* object =
                    platform::GameObject::Create("Route_" + id, root->transform());
                auto* route = object->AddComponent<DestinationsRoute>();
                route->_routeId = id;
                ContentReader stops = e.Child("stops");
                stops.ExpectArray();
                if (stops.Size() == 0) stops.Fail("a route needs at least one stop");
                for (std::size_t k = 0; k < stops.Size(); ++k) {
                    ContentReader stop = stops.Element(k);
                    platform::GameObject* marker =
                        platform::GameObject::Create(fmt::format("Stop{}", k), object->transform());
                    marker->transform().SetPosition(ReadVector3(stop.Child("position")) + origin);
                    stop.Consume("position");
                    Destination d;
                    d._targetTransform = &marker->transform();
                    stop.Field("duration", d._targetDuration);
                    if (!(d._targetDuration >= 0.0f))
                        stop.Child("duration").Fail("must not be negative");
                    stop.Done();
                    route->_destinations.push_back(d);
                }
                e.Consume("stops");
                e.Done();
            }
        }
        r.Consume("routes");
        if (r.HasValue("timeScale")) {
            ContentReader t = r.Child("timeScale");
            t.Optional("tapsToMaxFactor", result.TimeScale._tapsToMaxFactor);
            t.Optional("reduceToDefaultFactorTime", result.TimeScale._reduceToDefaultFactorTime);
            t.Done();
        }
        r.Consume("timeScale");
        if (r.HasValue("houseMarkers"))
            PassageHousesBuilder::Build(r.Child("houseMarkers"), root->transform(), origin);
        r.Consume("houseMarkers");
        // Authored for the lock object, which the passage scene does not build yet.
        r.Consume("lockedObject");
        // Piers, shores and props drawn for the passage; nothing to build when nobody draws.
        std::string dressing;
        r.Optional("dressing", dressing);
        r.Done();
        if (!dressing.empty() && TransportView::IsDrawn()) {
            TransportView::BuildDressing(root->transform(), dressing);
        }
        if (platform::Transform* crowd = root->transform().Find("Crowd")) {
            crowd->gameObject().SetActive(true);
        }
        result.Passage = passage;
    } catch (const ContentError& e) {
        result.Errors.push_back(e.what());
        platform::Log::Errorf("passage", "refused to build '{}': {}", resourcePath, e.what());
        if (root != nullptr) platform::GameObject::Destroy(root);
        result.Passage = nullptr;
    }
    return result;
}

} // namespace PassageTemplate
