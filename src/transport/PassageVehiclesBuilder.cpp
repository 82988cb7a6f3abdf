// Vehicle templates ("prefabs/transport/..."): the root class, its components with their fields
// and its bodies per stage, checked when read and applied to every built vehicle; and the pooled
// passenger and money-label templates vehicles and crowds spawn.
#include "transport/PassageTemplate.h"

#include "crowds/Passenger.h"
#include "crowds/PeopleReciever.h"
#include "crowds/PeopleRecieverBalloon.h"
#include "crowds/PeopleRecieverController.h"
#include "crowds/PeopleRecieverHelicopter.h"
#include "crowds/PeopleRecieverHelicopterController.h"
#include "platform/assets.h"
#include "platform/content_json.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "transport/EllipseMovementBalloonController.h"
#include "transport/EllipseMovementController.h"
#include "transport/FerryFxController.h"
#include "transport/PassageBuilders.h"
#include "transport/PassageTemplateReaders.h"
#include "transport/TransportAnimationsController.h"
#include "transport/TransportAppearController.h"
#include "transport/TransportBezierCircleMovementController.h"
#include "transport/TransportBezierMovementController.h"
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
#include <string>

using PassageBuilders::ComponentSpec;
using PassageBuilders::MovementKind;
using PassageBuilders::VehicleSpec;
using PassageBuilders::VehicleSpecs;
using PassageTemplateReaders::ReadVector3;
using platform::ContentError;
using platform::ContentReader;
using platform::Vector3;

namespace PassageBuilders {

// Reads vehicle templates into checked specs and registers builders that turn a spec into a
// vehicle object, together with the passenger and label templates. ReadTransports asks
// VehicleTemplate for each kind a passage names; on the first request for a path, ReadVehicle
// parses and checks the file. The resulting VehicleSpec is shared between the VehicleSpecs map and
// the registered builder. Whenever a vehicle is built, that builder adds the root component, then
// the "Body" child, then each listed component through ApplyComponent, which reads the stored JSON
// fields again.
std::map<std::string, std::shared_ptr<VehicleSpec>>& VehicleSpecs() {
    // Created on the first call, so callers do not depend on the order in which static objects of
    // different source files are initialised. The map is handed out by reference and lives until
    // the program ends.
    static std::map<std::string, std::shared_ptr<VehicleSpec>> specs;
    return specs;
}

// Maps each transport kind of the passage to its vehicle template. Keys are TransportType names
// and values are resource paths. Any fault throws, so a caller may be left with the kinds read so
// far in prefabs.
void ReadTransports(const ContentReader& map,
                    std::map<TransportType, const platform::Template*>& prefabs) {
    map.ExpectObject();
    for (auto it = map.Json().begin(); it != map.Json().end(); ++it) {
        ContentReader entry = map.Child(it.key());
        auto type = platform::EnumFromName<TransportType>(it.key());
        if (!type) entry.Fail("unknown transport type");
        std::string path;
        platform::ContentValue<std::string>::Read(entry, path);
        std::string error;
        const platform::Template* t = PassageTemplate::VehicleTemplate(path, &error);
        // VehicleTemplate reports a refusal through a string instead of throwing. Failing on the
        // entry turns it back into a content fault, which places the vehicle file's own message
        // under the passage field that named it.
        if (t == nullptr) entry.Fail(error);
        prefabs[*type] = t;
    }
}

} // namespace PassageBuilders

namespace {

// Adds one component to a vehicle under construction and fills its fields from the spec. Optional
// leaves the component's own default where a key is absent. The chain has no final else, so a type
// without a branch here would add nothing.
void ApplyComponent(platform::GameObject& root, const VehicleSpec& vehicle,
                    const ComponentSpec& spec) {
    // The reader is reopened on the stored JSON with the original file and path, so that a fault
    // found while building still points to the place in the vehicle template.
    ContentReader r(spec.fields, vehicle.file, spec.path);
    r.Consume("$type");
    if (spec.type == "TransportBodyController") {
        auto* c = root.AddComponent<TransportBodyController>();
        // The body list was already resolved to templates by ReadVehicle, so the JSON key is only
        // consumed here. The "Body" child must exist by now, which is why the builder creates it
        // before it applies any component.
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
        // ReadVehicle has already refused a gap that is not positive, so no second check is made
        // here.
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
        // The component is added inside the argument, so it is there whether or not the key is
        // present; the key only replaces the default trigger name.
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
        // Read as an int that starts from the component's default, so an absent key keeps that
        // default. The range test has to come before the cast back to the enum.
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
        // Both labels are shared templates, registered the first time they are asked for, so all
        // vehicles point to the same two.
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

// Type names ReadVehicle accepts in a "components" list. Keep it in step with the branches of
// ApplyComponent: a name added only here passes the reading but puts no component on the vehicle,
// and one added only there is refused before it can be used.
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

// The last line serves the plain TransportComponent, since ReadVehicle has already refused names
// outside KNOWN_ROOTS. A class added to that list without a branch here would silently be built as
// a plain TransportComponent.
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

// Reads one vehicle file into a spec and throws ContentError on the first fault. Apart from the
// short-lived probes at the end it creates no objects. What other code must know before a vehicle
// exists, such as movement kind, receiver and follow gap, is worked out here from the component
// list.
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
        // Fields and path are kept so that ApplyComponent can read them for each vehicle built,
        // long after this reader is gone.
        component.fields = c.Json();
        component.path = c.Path();
        // Derives the movement kind from the controller's type. The tests below assign without
        // looking at an earlier value, so if a list holds several movement controllers the last
        // one decides.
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
            // An absent key means a gap of 3. The negated test refuses zero, negative values and
            // NaN, so minFollowGap 0 fails while 0.5 is stored in the spec.
            float gap = 3.0f;
            c.Optional("minFollowGap", gap);
            if (!(gap > 0.0f)) c.Child("minFollowGap").Fail("the follow gap must be positive");
            spec->minFollowGap = gap;
        }
        // Just these three types count as the vehicle's receiver. PeopleReciever,
        // PeopleRecieverBalloon and PeopleRecieverHelicopter are accepted as components but do not
        // set it, so a list with nothing but those fails the receiver check below.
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
                // Resolves the body now, so a faulty body refuses the vehicle at load time. Each
                // stage level is stored with its template in authored order.
                const platform::Template* body = PassageTemplate::BodyTemplate(bodyPath, &error);
                if (body == nullptr) entry.Child("body").Fail(error);
                // The receiver decides which seats a body needs.
                spec->bodies.emplace_back(level, body);
            }
        }
        // The component is moved from here, so every test on its type has to stand above this
        // line.
        spec->components.push_back(std::move(component));
    }
    r.Done();
    // Movement and receiver can be judged only after the whole list is read, because components
    // may come in any order.
    if (spec->movement == MovementKind::None) list.Fail("the vehicle has no movement controller");
    if (spec->reciever.empty()) list.Fail("the vehicle has no receiver");
    // A people receiver needs passenger seats on every body, a goods receiver cargo places.
    const bool goods = spec->reciever == "TransportResourceRecieverController";
    for (const auto& [level, body] : spec->bodies) {
        // A template does not show its components, so a throwaway body is built to look at them.
        // One probe is made per stage, and a body used for two stages is probed twice.
        platform::GameObject* probe = platform::Instantiate(*body);
        const bool fits =
            goods ? probe->GetComponent<TransportResourcesPlaceController>() != nullptr
                  : probe->GetComponent<TransportPassengersPlacesController>() != nullptr;
        // Destroyed before the result is judged, because Fail throws and would otherwise leave the
        // probe behind in the scene.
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

// A path that is already registered returns at once, without reading the file or touching error. A
// refused file registers nothing, so asking again reads it again and reports its fault again.
const platform::Template* VehicleTemplate(const std::string& resourcePath, std::string* error) {
    if (const platform::Template* found = platform::Template::Find(resourcePath)) return found;
    std::shared_ptr<VehicleSpec> spec;
    try {
        spec = ReadVehicle(resourcePath);
    } catch (const ContentError& e) {
        // The caller may pass null for error when it only needs to know whether the template
        // exists.
        if (error) *error = e.what();
        return nullptr;
    }
    VehicleSpecs()[resourcePath] = spec;
    // The builder captures the shared pointer by value, so the spec stays alive as long as the
    // registered template does, and every vehicle of this path is built from the same spec.
    return &platform::Template::Register(resourcePath, [spec](platform::GameObject& root) {
        auto* transport = AddRootComponent(root, spec->root);
        transport->_transportType = spec->type;
        // Must come before the component loop, as TransportBodyController looks up this child by
        // name while its fields are applied. Components are then added in the order the file lists
        // them.
        platform::GameObject::Create("Body", root.transform());
        for (const ComponentSpec& c : spec->components) ApplyComponent(root, *spec, c);
    });
}

const platform::Template& PassengerTemplate(const std::string& passageId) {
    // The passage id is part of the registered name, so each id gets a template of its own.
    // Because the name varies, the registry is searched on every call, where the label templates
    // below can keep a static reference.
    const std::string name = "crowds/Passenger/" + passageId;
    if (const platform::Template* t = platform::Template::Find(name)) return *t;
    return platform::Template::Register(
        name, [](platform::GameObject& root) { root.AddComponent<Passenger>(); });
}

// The static reference makes registration happen once, on the first call. Whether anything is
// drawn is asked inside the builder, so it is decided anew for each label built and not at
// registration.
const platform::Template& MoneyLabelTemplate() {
    static const platform::Template& t =
        platform::Template::Register("transport/MoneyLabel", [](platform::GameObject& root) {
            root.AddComponent<TransportMoneyLabel>();
            if (TransportView::IsDrawn()) MoneyLabelView::Attach(root, false);
        });
    return t;
}

// Uses the same TransportMoneyLabel component as the ordinary label; the registered name and the
// true passed to MoneyLabelView::Attach are what set it apart. It needs its own name, since
// templates are registered and found by name.
const platform::Template& CritLabelTemplate() {
    static const platform::Template& t =
        platform::Template::Register("transport/CritLabel", [](platform::GameObject& root) {
            root.AddComponent<TransportMoneyLabel>();
            if (TransportView::IsDrawn()) MoneyLabelView::Attach(root, true);
        });
    return t;
}

} // namespace PassageTemplate
