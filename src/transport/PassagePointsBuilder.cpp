// The passage's goods points and logistics props: "props" are named nodes (a transform, drawn
// primitives, a prop class and its fields, children), "points" a "$type" list whose entries
// become the passage's receiving and releasing points in list order. Nodes refer to each other
// by name within the passage; every fault names its field.
#include "transport/PassageBuilders.h"

#include "platform/content_json.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "points/PassageLoaderCar.h"
#include "points/PassageResourceController.h"
#include "points/PassageResourceObject.h"
#include "points/PassageResourcePointBoat.h"
#include "points/PassageResourcePointCargoBoat.h"
#include "points/PassageResourcePointHelicopter.h"
#include "points/PassageResourcePointsFishing.h"
#include "points/PassageResourceRecievePier_9.h"
#include "points/PassageResourceRecievePointHangar_5.h"
#include "points/PassageResourceRecievePointPier_5.h"
#include "points/PassageResourceReleasePointWithWorkers.h"
#include "points/props/AssemblyLine.h"
#include "points/props/Crane_5.h"
#include "points/props/MineCar.h"
#include "points/props/ResourceTransferCar.h"
#include "points/props/ResourceTransferTrain.h"
#include "points/props/TrainCarriage.h"
#include "points/props/Worker.h"
#include "transport/PassageTemplateReaders.h"
#include "transport/views/TransportView.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <map>
#include <memory>

using PassageTemplateReaders::ReadPrimitives;
using PassageTemplateReaders::ReadVector3;
using platform::ContentReader;
using platform::Vector3;

namespace PassageBuilders {
namespace {

// Names of the passage's nodes, for references; a reference is checked when it is resolved.
struct Names {
    // Shared by props, points and their children, so a name must be unique across the whole
    // passage. NamedObject fills it while the nodes are built, and the deferred steps read it
    // afterwards.
    std::map<std::string, platform::GameObject*> objects;

    // Takes the reader of the reference itself, so an unknown name is reported at the field that
    // holds it. The iterator is dereferenced right after the check, which relies on Fail not
    // returning.
    platform::GameObject& Object(const ContentReader& r) const {
        std::string name;
        platform::ContentValue<std::string>::Read(r, name);
        auto it = objects.find(name);
        if (it == objects.end()) r.Fail(fmt::format("no node named \"{}\" in the passage", name));
        return *it->second;
    }
    // Resolves a reference that must point at a node with a given component. The text in "what" is
    // only used in the message, for example: node "belt" is not a conveyor belt.
    template <class T>
    T& Component(const ContentReader& r, const char* what) const {
        platform::GameObject& o = Object(r);
        T* c = o.GetComponent<T>();
        if (c == nullptr) r.Fail(fmt::format("node \"{}\" is not a {}", o.name(), what));
        return *c;
    }
};

// Does nothing for an empty list or when transports are not drawn. The node itself exists either
// way, so references, transforms and child nodes behave the same with and without drawing. Each
// call that draws builds its own mesh.
void Draw(platform::GameObject& object, const std::vector<BodyPrimitive>& primitives) {
    if (primitives.empty() || !TransportView::IsDrawn()) return;
    TransportView::AttachBody(
        object, std::make_shared<platform::Mesh>(TransportView::BuildBodyMesh(primitives)));
}

// Sets only what the content gives and leaves the other parts of the transform alone. Values are
// local to the parent, unlike the areas from ReadArea, which include the passage origin.
void ReadTransform(const ContentReader& r, platform::Transform& t) {
    if (r.HasValue("position")) t.SetLocalPosition(ReadVector3(r.Child("position")));
    if (r.HasValue("yaw")) {
        float yaw = 0.0f;
        r.Field("yaw", yaw);
        // yaw is in degrees around the vertical Y axis, so 90 is a quarter turn. It was read
        // through Field, which is why it is not in the Consume calls below.
        t.SetLocalRotation(glm::angleAxis(glm::radians(yaw), Vector3(0.0f, 1.0f, 0.0f)));
    }
    if (r.HasValue("scale")) t.SetLocalScale(ReadVector3(r.Child("scale")));
    r.Consume("position");
    r.Consume("scale");
}

// Fields of a prop class, read once every node exists.
using Deferred = std::vector<std::function<void(const Names&)>>;

// Declared ahead because BuildNode and BuildChildren call each other to walk the tree.
void BuildNode(const ContentReader& r, platform::Transform& parent, Names& names,
               Deferred& deferred);

// Builds the nodes under "children" in list order, each with its own subtree, and does nothing
// when the key is absent. Both prop nodes and points use it, so a point can carry props of its
// own.
void BuildChildren(const ContentReader& r, platform::Transform& parent, Names& names,
                   Deferred& deferred) {
    if (r.HasValue("children")) {
        ContentReader list = r.Child("children");
        list.ExpectArray();
        for (std::size_t i = 0; i < list.Size(); ++i)
            BuildNode(list.Element(i), parent, names, deferred);
    }
    r.Consume("children");
}

// Creates a node and registers it under its name. The duplicate check comes before Create, so a
// repeated name leaves neither a second object nor an overwritten entry, which would silently
// redirect references to the first node.
platform::GameObject& NamedObject(const ContentReader& r, platform::Transform& parent,
                                  Names& names) {
    std::string name;
    r.Field("name", name);
    if (names.objects.count(name) != 0)
        r.Child("name").Fail(fmt::format("a second node named \"{}\"", name));
    platform::GameObject* object = platform::GameObject::Create(name, parent);
    names.objects[name] = object;
    return *object;
}

// Builds one prop node: name, transform, body, prop component, then children. Plain values are
// written to the component at once. References to other nodes are put in deferred, since the
// target may stand later in the list or belong to a point that is not built yet.
void BuildNode(const ContentReader& r, platform::Transform& parent, Names& names,
               Deferred& deferred) {
    r.ExpectObject();
    platform::GameObject& object = NamedObject(r, parent, names);
    ReadTransform(r, object.transform());
    if (r.HasValue("primitives")) Draw(object, ReadPrimitives(r.Child("primitives")));
    r.Consume("primitives");
    std::string type;
    r.Optional("$type", type);
    // Without a "$type" the node has no prop component. It still has a name and a transform, which
    // is enough to serve as a target such as an exit or start point.
    if (type.empty()) {
    } else if (type == "AssemblyLine") {
        auto* line = object.AddComponent<AssemblyLine>();
        if (r.HasValue("left")) line->_leftBorderLocalPosition = ReadVector3(r.Child("left"));
        if (r.HasValue("right")) line->_rightBorderLocalPosition = ReadVector3(r.Child("right"));
        r.Consume("left");
        r.Consume("right");
        r.Optional("stepOffset", line->_stepOffset);
        // Tests the component's value after the optional read, so it covers the default as well as
        // a value from the content.
        if (!(line->_stepOffset > 0.0f)) r.Child("stepOffset").Fail("must be positive");
    } else if (type == "AssemblyLineItem") {
        object.AddComponent<AssemblyLineItem>();
    } else if (type == "PassageResourceObject") {
        object.AddComponent<PassageResourceObject>();
    } else if (type == "PassageLoaderCar") {
        auto* car = object.AddComponent<PassageLoaderCar>();
        if (r.HasValue("boxes")) {
            ContentReader boxes = r.Child("boxes");
            // The array shape is checked now, while the names inside wait for the deferred step; a
            // wrong shape is therefore reported before any name is resolved.
            boxes.ExpectArray();
            // The reader is captured by value because the local "boxes" is gone when the step
            // runs. The component is captured by pointer and has to stay where it is until then.
            deferred.push_back([car, boxes](const Names& n) {
                for (std::size_t i = 0; i < boxes.Size(); ++i)
                    car->_boxObjects.push_back(&n.Object(boxes.Element(i)));
            });
        }
        r.Consume("boxes");
    } else if (type == "Crane_5") {
        auto* crane = object.AddComponent<Crane_5>();
        if (r.HasValue("arm")) {
            ContentReader arm = r.Child("arm");
            // Stores the transform of the named node, not the node: any named node will do as the
            // arm, with no component required.
            deferred.push_back(
                [crane, arm](const Names& n) { crane->_arm = &n.Object(arm).transform(); });
        }
        r.Consume("arm");
    } else if (type == "MineCar") {
        auto* car = object.AddComponent<MineCar>();
        r.Optional("elolveLevel", car->_elolveLevel);
        if (r.HasValue("outOffset")) car->_outOffset = ReadVector3(r.Child("outOffset"));
        r.Consume("outOffset");
        if (r.HasValue("loads")) {
            ContentReader loads = r.Child("loads");
            loads.ExpectArray();
            deferred.push_back([car, loads](const Names& n) {
                for (std::size_t i = 0; i < loads.Size(); ++i)
                    car->_resources.push_back(&n.Object(loads.Element(i)));
            });
        }
        r.Consume("loads");
    } else {
        // Adding a prop class means a new branch above and its name in this message.
        r.Child("$type").Expected("a prop class (AssemblyLine, AssemblyLineItem, "
                                  "PassageResourceObject, PassageLoaderCar, Crane_5, MineCar)");
    }
    // Children are built under this node's transform, so their local positions follow its
    // position, yaw and scale.
    BuildChildren(r, object.transform(), names, deferred);
    r.Done();
}

// A pooled template of a point ("worker", "transferCar"), registered once under its passage.
const platform::Template& WorkerTemplate(const ContentReader& r, const std::string& name) {
    r.ExpectObject();
    std::vector<BodyPrimitive> body, box;
    if (r.HasValue("primitives")) body = ReadPrimitives(r.Child("primitives"));
    if (r.HasValue("box")) box = ReadPrimitives(r.Child("box"));
    r.Consume("primitives");
    r.Consume("box");
    r.Done();
    // An existing template wins: its first body and box stay in use, and the ones just read are
    // dropped. Building the same passage id again therefore reuses the template.
    if (const platform::Template* t = platform::Template::Find(name)) return *t;
    // The primitives are captured by value, because the builder may run after this function has
    // returned and its locals are gone.
    return platform::Template::Register(name, [body, box](platform::GameObject& root) {
        auto* worker = root.AddComponent<Worker>();
        Draw(root, body);
        worker->_busyObject = platform::GameObject::Create("Busy", root.transform());
        worker->_freeObject = platform::GameObject::Create("Free", root.transform());
        // The box is drawn on the Busy node only, so it shows and hides with that node. Free gets
        // no drawing of its own.
        Draw(*worker->_busyObject, box);
        // A new worker starts out as free, with the box hidden.
        worker->_busyObject->SetActive(false);
    });
}

// Follows the same steps as WorkerTemplate: read and check, reuse by name, otherwise register. An
// existing template keeps its first capacity and places.
const platform::Template& TransferCarTemplate(const ContentReader& r, const std::string& name) {
    r.ExpectObject();
    std::vector<BodyPrimitive> body, load;
    std::vector<Vector3> places;
    int capacity = 40;
    if (r.HasValue("primitives")) body = ReadPrimitives(r.Child("primitives"));
    if (r.HasValue("load")) load = ReadPrimitives(r.Child("load"));
    r.Consume("primitives");
    r.Consume("load");
    r.Optional("capacity", capacity);
    // The default of 40 passes, so this can only fail on a value from the content.
    if (capacity < 1) r.Child("capacity").Fail("must be at least 1");
    if (r.HasValue("places")) {
        ContentReader list = r.Child("places");
        list.ExpectArray();
        for (std::size_t i = 0; i < list.Size(); ++i)
            places.push_back(ReadVector3(list.Element(i)));
    }
    r.Consume("places");
    r.Done();
    if (const platform::Template* t = platform::Template::Find(name)) return *t;
    return platform::Template::Register(
        name, [body, load, places, capacity](platform::GameObject& root) {
            auto* car = root.AddComponent<ResourceTransferCar>();
            car->_capacity = capacity;
            Draw(root, body);
            // One child node per place, named by index: three places give Load0, Load1 and Load2.
            // Their number is independent of capacity, so three places with a capacity of 40 is
            // accepted.
            for (std::size_t i = 0; i < places.size(); ++i) {
                platform::GameObject* place =
                    platform::GameObject::Create(fmt::format("Load{}", i), root.transform());
                place->transform().SetLocalPosition(places[i]);
                Draw(*place, load);
                car->_places.push_back(place);
            }
        });
}

// A train is a root with one child per carriage, and each carriage has one child per load place.
// The train keeps its carriages, and each carriage its load nodes, in content order. The "load"
// drawing is shared by all load places of the train.
const platform::Template& TrainTemplate(const ContentReader& r, const std::string& name) {
    r.ExpectObject();
    // Parsed form of one carriage. The builder captures a list of these, so it no longer needs the
    // content when it runs.
    struct Carriage {
        Vector3 position{0.0f};
        std::vector<BodyPrimitive> body;
        std::vector<Vector3> loads;
    };
    std::vector<Carriage> carriages;
    std::vector<BodyPrimitive> load;
    if (r.HasValue("load")) load = ReadPrimitives(r.Child("load"));
    r.Consume("load");
    // Read without a HasValue test, unlike "load": the list is a required part of a train, and the
    // check below also refuses an empty one.
    ContentReader list = r.Child("carriages");
    r.Consume("carriages");
    list.ExpectArray();
    if (list.Size() == 0) list.Fail("a train needs at least one carriage");
    for (std::size_t i = 0; i < list.Size(); ++i) {
        ContentReader e = list.Element(i);
        e.ExpectObject();
        Carriage c;
        if (e.HasValue("position")) c.position = ReadVector3(e.Child("position"));
        if (e.HasValue("primitives")) c.body = ReadPrimitives(e.Child("primitives"));
        ContentReader loads = e.Child("loads");
        loads.ExpectArray();
        // Checked per carriage, so a train with one loaded and one empty carriage is refused, and
        // the fault points at the empty one's list.
        if (loads.Size() == 0) loads.Fail("a carriage needs at least one load place");
        for (std::size_t k = 0; k < loads.Size(); ++k)
            c.loads.push_back(ReadVector3(loads.Element(k)));
        for (const char* k : {"position", "primitives", "loads"}) e.Consume(k);
        e.Done();
        carriages.push_back(std::move(c));
    }
    r.Done();
    if (const platform::Template* t = platform::Template::Find(name)) return *t;
    return platform::Template::Register(name, [carriages, load](platform::GameObject& root) {
        auto* train = root.AddComponent<ResourceTransferTrain>();
        for (std::size_t i = 0; i < carriages.size(); ++i) {
            platform::GameObject* o =
                platform::GameObject::Create(fmt::format("Carriage{}", i), root.transform());
            o->transform().SetLocalPosition(carriages[i].position);
            Draw(*o, carriages[i].body);
            auto* carriage = o->AddComponent<TrainCarriage>();
            for (std::size_t k = 0; k < carriages[i].loads.size(); ++k) {
                platform::GameObject* l =
                    platform::GameObject::Create(fmt::format("Load{}", k), o->transform());
                // Local to the carriage: a load at x = 1 in a carriage at x = 5 stands at x = 6 in
                // the train.
                l->transform().SetLocalPosition(carriages[i].loads[k]);
                Draw(*l, load);
                carriage->_resourceObjects.push_back(l);
            }
            train->_trainCarriages.push_back(carriage);
        }
    });
}

// Turns a flat rectangle into an area in passage coordinates. The second number of "min" and "max"
// goes to z, and one height y serves both corners. With min [1, 2], max [3, 5], y 0.5 and origin
// (10, 0, 20), the result is (11, 0.5, 22) to (13, 0.5, 25).
RectArea ReadArea(const ContentReader& r, Vector3 origin) {
    r.ExpectObject();
    RectArea a;
    const platform::Vector2 lo = PassageTemplateReaders::ReadVector2(r.Child("min"));
    const platform::Vector2 hi = PassageTemplateReaders::ReadVector2(r.Child("max"));
    r.Consume("min");
    r.Consume("max");
    float y = 0.0f;
    r.Optional("y", y);
    r.Done();
    // Equal values are allowed, so an area may shrink to a line or a point. Testing before the
    // shift is enough, because the origin moves both corners by the same amount.
    if (hi.x < lo.x || hi.y < lo.y) r.Fail("\"max\" must not be below \"min\"");
    a._min = {lo.x + origin.x, y + origin.y, lo.y + origin.z};
    a._max = {hi.x + origin.x, y + origin.y, hi.y + origin.z};
    return a;
}

// The fields every point shares.
void ReadPointBase(const ContentReader& r, PassageResourcePointBase& p) {
    if (r.HasValue("resourcePointType")) {
        std::string type;
        r.Field("resourcePointType", type);
        if (type == "Pier")
            p._resourcePointType = ResourcePointType::Pier;
        else if (type == "Hangar")
            p._resourcePointType = ResourcePointType::Hangar;
        else
            r.Child("resourcePointType").Expected("\"Pier\" or \"Hangar\"");
    }
    r.Consume("resourcePointType");
    r.Optional("minTimeScale", p._minTimeScale);
    r.Optional("maxTimeScale", p._maxTimeScale);
    // Compares the final values, so the fault can arise when only one is given: a minTimeScale of
    // 2 fails if the component's own maximum is 1. It is then still reported at maxTimeScale.
    if (p._maxTimeScale < p._minTimeScale)
        r.Child("maxTimeScale").Fail("must not be below \"minTimeScale\"");
}

// What a point reader gets to work with. It lives for one pass of the loop in BuildPropsAndPoints
// and holds references, so a deferred step must not capture it; the readers below copy the
// component pointer and the sub-readers they need instead.
struct PointContext {
    const ContentReader& r;
    platform::GameObject& object;
    // Passage id and point name with slashes, such as "north/dock/". A reader appends "worker",
    // "transferCar" or "train", which keeps the templates of different points apart.
    std::string templatePrefix;
    // Added to areas only; node positions are local to their parents and do not use it.
    Vector3 origin;
    Deferred& deferred;
};

// One point class: adds its component and reads its own fields (references deferred).
using PointReader = std::function<PassageResourcePointBase*(PointContext&)>;

// Shared by PassageResourceReleasePointWithWorkers and the three release points that also read a
// releaseDuration. Both "worker" and "spawnRect" are read without a HasValue test, as these points
// cannot do without them; the move duration may be left out.
void ReadWorkerPoint(PointContext& c, PassageResourceReleasePointWithWorkers& p) {
    p._workerPrefab = &WorkerTemplate(c.r.Child("worker"), c.templatePrefix + "worker");
    c.r.Consume("worker");
    p._spawnRect = ReadArea(c.r.Child("spawnRect"), c.origin);
    c.r.Consume("spawnRect");
    c.r.Optional("workerMoveDuration", p._workerMoveDuration);
}

// Table from "$type" to the function that adds and fills that class. It is built on the first call
// and not changed afterwards. To support a new class, add an entry here; the base fields, children
// and list membership are handled by BuildPropsAndPoints.
const std::map<std::string, PointReader>& PointReaders() {
    static const std::map<std::string, PointReader> readers = [] {
        std::map<std::string, PointReader> m;
        // The shared readers in this table are generic lambdas, because the classes they fill have
        // the same field names but separate types. Each entry adds its own class and passes the
        // pointer on.
        auto boatRecieve = [](auto* p, PointContext& c) {
            ContentReader lines = c.r.Child("assemblyLines");
            c.r.Consume("assemblyLines");
            lines.ExpectArray();
            // The belts are resolved later but appended in content order. Each name must lead to a
            // node with an AssemblyLine, otherwise the fault is raised at that list element.
            c.deferred.push_back([p, lines](const Names& n) {
                for (std::size_t i = 0; i < lines.Size(); ++i)
                    p->_assemblyLines.push_back(
                        &n.Component<AssemblyLine>(lines.Element(i), "conveyor belt"));
            });
            return p;
        };
        m["PassageResourceRecievePointBoat"] = [boatRecieve](PointContext& c) {
            return boatRecieve(c.object.AddComponent<PassageResourceRecievePointBoat>(), c);
        };
        m["PassageResourceRecievePointPier_3"] = [boatRecieve](PointContext& c) {
            return boatRecieve(c.object.AddComponent<PassageResourceRecievePointPier_3>(), c);
        };
        // Release by transfer car. The car template is ready at once, since it depends on nothing
        // but its own content; the two points are names of nodes and have to wait.
        auto boatRelease = [](auto* p, PointContext& c) -> PassageResourcePointBase* {
            p->_resourceTransferCarPrefab =
                &TransferCarTemplate(c.r.Child("transferCar"), c.templatePrefix + "transferCar");
            c.r.Consume("transferCar");
            // Both sub-readers are taken and their keys consumed now, because Done is called on
            // the point before the deferred steps run.
            ContentReader recieve = c.r.Child("recievePoint");
            ContentReader exit = c.r.Child("exitPoint");
            c.r.Consume("recievePoint");
            c.r.Consume("exitPoint");
            c.deferred.push_back([p, recieve, exit](const Names& n) {
                p->_recievePoint = &n.Object(recieve).transform();
                p->_exitPoint = &n.Object(exit).transform();
            });
            return p;
        };
        m["PassageResourceReleasePointBoat"] = [boatRelease](PointContext& c) {
            return boatRelease(c.object.AddComponent<PassageResourceReleasePointBoat>(), c);
        };
        m["PassageResourceReleasePointPier_3"] = [boatRelease](PointContext& c) {
            return boatRelease(c.object.AddComponent<PassageResourceReleasePointPier_3>(), c);
        };
        m["PassageResourceReleasePointPier_9"] = [boatRelease](PointContext& c) {
            return boatRelease(c.object.AddComponent<PassageResourceReleasePointPier_9>(), c);
        };
        // Needs no deferred step: the worker template and both areas come entirely from the
        // point's own content. The two areas include the passage origin.
        auto cargoRecieve = [](auto* p, PointContext& c) -> PassageResourcePointBase* {
            p->_workerPrefab = &WorkerTemplate(c.r.Child("worker"), c.templatePrefix + "worker");
            c.r.Consume("worker");
            p->_workersSpawnArea = ReadArea(c.r.Child("spawnArea"), c.origin);
            p->_workerTargetArea = ReadArea(c.r.Child("targetArea"), c.origin);
            c.r.Consume("spawnArea");
            c.r.Consume("targetArea");
            return p;
        };
        m["PassageResourceRecievePointCargoBoat"] = [cargoRecieve](PointContext& c) {
            return cargoRecieve(c.object.AddComponent<PassageResourceRecievePointCargoBoat>(), c);
        };
        m["PassageResourceRecievePointCargoPlane"] = [cargoRecieve](PointContext& c) {
            return cargoRecieve(c.object.AddComponent<PassageResourceRecievePointCargoPlane>(), c);
        };
        // Everything here is a reference to another node. The pile entries and the two points may
        // be any named node, while loaderCar must carry a PassageLoaderCar.
        auto cargoRelease = [](auto* p, PointContext& c) -> PassageResourcePointBase* {
            ContentReader pile = c.r.Child("resources");
            ContentReader car = c.r.Child("loaderCar");
            ContentReader target = c.r.Child("targetPoint");
            ContentReader start = c.r.Child("startPoint");
            for (const char* k : {"resources", "loaderCar", "targetPoint", "startPoint"})
                c.r.Consume(k);
            pile.ExpectArray();
            c.deferred.push_back([p, pile, car, target, start](const Names& n) {
                for (std::size_t i = 0; i < pile.Size(); ++i)
                    p->_resources.push_back(&n.Object(pile.Element(i)));
                p->_loaderCar = &n.Component<PassageLoaderCar>(car, "loader car");
                p->_targetPoint = &n.Object(target).transform();
                p->_startPoint = &n.Object(start).transform();
            });
            return p;
        };
        m["PassageResourceReleasePointCargoBoat"] = [cargoRelease](PointContext& c) {
            return cargoRelease(c.object.AddComponent<PassageResourceReleasePointCargoBoat>(), c);
        };
        m["PassageResourceReleasePointCargoPlane"] = [cargoRelease](PointContext& c) {
            return cargoRelease(c.object.AddComponent<PassageResourceReleasePointCargoPlane>(), c);
        };
        m["PassageResourceRecievePointHangar_5"] = [](PointContext& c) {
            auto* p = c.object.AddComponent<PassageResourceRecievePointHangar_5>();
            ContentReader list = c.r.Child("loaderCars");
            c.r.Consume("loaderCars");
            list.ExpectArray();
            if (list.Size() == 0) list.Fail("the hangar needs at least one loader car");
            // Sized once before any step is queued. The steps below address their entry by index,
            // so they stay valid however the vector's storage is held.
            p->_loaderCarInfos.resize(list.Size());
            for (std::size_t i = 0; i < list.Size(); ++i) {
                ContentReader e = list.Element(i);
                e.ExpectObject();
                // Tested here because the references are only opened in the deferred step, after
                // Done has been called on the entry. A missing one is thus reported while the
                // entry is read, together with its name.
                for (const char* k : {"car", "start", "end"})
                    if (!e.HasValue(k)) e.Fail(fmt::format("missing required field \"{}\"", k));
                for (const char* k : {"car", "start", "end"}) e.Consume(k);
                e.Optional("count", p->_loaderCarInfos[i]._count);
                e.Done();
                // One step per entry, with e and i captured by value, since both change or end
                // with the loop pass.
                c.deferred.push_back([p, e, i](const Names& n) {
                    LoaderCarInfo& info = p->_loaderCarInfos[i];
                    info._loaderCar = &n.Component<PassageLoaderCar>(e.Child("car"), "loader car");
                    info._startTransformPoint = &n.Object(e.Child("start")).transform();
                    info._endTransformPoint = &n.Object(e.Child("end")).transform();
                });
            }
            return p;
        };
        m["PassageResourceRecievePointPier_5"] = [](PointContext& c) {
            auto* p = c.object.AddComponent<PassageResourceRecievePointPier_5>();
            // The train is a template of this point, built from its own content. The crane and the
            // three stop transforms are nodes of the passage and are resolved below.
            p->_trainPrefab = &TrainTemplate(c.r.Child("train"), c.templatePrefix + "train");
            c.r.Consume("train");
            ContentReader crane = c.r.Child("crane");
            ContentReader start = c.r.Child("startTrain");
            ContentReader middle = c.r.Child("middleTrain");
            ContentReader end = c.r.Child("endTrain");
            for (const char* k : {"crane", "startTrain", "middleTrain", "endTrain"}) c.r.Consume(k);
            c.r.Optional("appearDuration", p->_appearDuration);
            c.r.Optional("disappearDuration", p->_disappearDuration);
            c.r.Optional("carriageShiftDuration", p->_carriageShiftDuration);
            c.deferred.push_back([p, crane, start, middle, end](const Names& n) {
                p->_crane = &n.Component<Crane_5>(crane, "crane");
                p->_startTrainTransform = &n.Object(start).transform();
                p->_middleTrainTransform = &n.Object(middle).transform();
                p->_endTrainTransform = &n.Object(end).transform();
            });
            return p;
        };
        m["PassageResourceRecievePier_9"] = [boatRecieve](PointContext& c) {
            auto* p = c.object.AddComponent<PassageResourceRecievePier_9>();
            // Reads the belts as for the boat points and then adds the mine cars. The returned
            // pointer is not needed, as p already has the concrete type required below.
            boatRecieve(p, c);
            ContentReader cars = c.r.Child("mineCars");
            c.r.Consume("mineCars");
            cars.ExpectArray();
            // Queued after the step for the belts, so an unknown belt name is reported before an
            // unknown mine car.
            c.deferred.push_back([p, cars](const Names& n) {
                for (std::size_t i = 0; i < cars.Size(); ++i)
                    p->_allCars.push_back(&n.Component<MineCar>(cars.Element(i), "mine car"));
            });
            return p;
        };
        // Shared by three receiving points that fill a pile of named nodes. maxCount is
        // independent of the number of nodes listed in "resources", and the two are not compared
        // here.
        auto heliRecieve = [](auto* p, PointContext& c) -> PassageResourcePointBase* {
            ContentReader pile = c.r.Child("resources");
            c.r.Consume("resources");
            pile.ExpectArray();
            c.r.Optional("maxCount", p->_maxCount);
            c.r.Optional("spawnDelay", p->_spawnDelay);
            // Also covers the component's own default, and refuses NaN because the comparison is
            // negated.
            if (!(p->_spawnDelay > 0.0f)) c.r.Child("spawnDelay").Fail("must be positive");
            c.deferred.push_back([p, pile](const Names& n) {
                for (std::size_t i = 0; i < pile.Size(); ++i)
                    p->_resources.push_back(&n.Object(pile.Element(i)));
            });
            return p;
        };
        m["PassageResourceRecievePointHelicopter"] = [heliRecieve](PointContext& c) {
            return heliRecieve(c.object.AddComponent<PassageResourceRecievePointHelicopter>(), c);
        };
        m["PassageResourceRecievePointHangar_3"] = [heliRecieve](PointContext& c) {
            return heliRecieve(c.object.AddComponent<PassageResourceRecievePointHangar_3>(), c);
        };
        m["PassageResourceRecieveHangar_9"] = [heliRecieve](PointContext& c) {
            return heliRecieve(c.object.AddComponent<PassageResourceRecieveHangar_9>(), c);
        };
        // This entry and the five after it have no fields of their own: they add the component and
        // leave the base fields and children to the caller.
        m["PassageResourceReleasePointHelicopter"] = [](PointContext& c) {
            return c.object.AddComponent<PassageResourceReleasePointHelicopter>();
        };
        m["PassageResourceReleasePointHangar_3"] = [](PointContext& c) {
            return c.object.AddComponent<PassageResourceReleasePointHangar_3>();
        };
        m["PassageResourceReleasePointHangar_9"] = [](PointContext& c) {
            return c.object.AddComponent<PassageResourceReleasePointHangar_9>();
        };
        m["PassageResourceRecievePointPier_6"] = [](PointContext& c) {
            return c.object.AddComponent<PassageResourceRecievePointPier_6>();
        };
        m["PassageResourceRecievePointHangar_6"] = [](PointContext& c) {
            return c.object.AddComponent<PassageResourceRecievePointHangar_6>();
        };
        m["PassageResourceReleasePointHangar_6"] = [](PointContext& c) {
            return c.object.AddComponent<PassageResourceReleasePointHangar_6>();
        };
        m["PassageResourceReleasePointWithWorkers"] = [](PointContext& c) {
            auto* p = c.object.AddComponent<PassageResourceReleasePointWithWorkers>();
            ReadWorkerPoint(c, *p);
            return p;
        };
        m["PassageResourceReleasePointPier_5"] = [](PointContext& c) {
            auto* p = c.object.AddComponent<PassageResourceReleasePointPier_5>();
            ReadWorkerPoint(c, *p);
            // Read per class and not in ReadWorkerPoint, because that function only sees the
            // shared base type.
            c.r.Optional("releaseDuration", p->_releaseDuration);
            return p;
        };
        m["PassageResourceReleasePointHangar_5"] = [](PointContext& c) {
            auto* p = c.object.AddComponent<PassageResourceReleasePointHangar_5>();
            ReadWorkerPoint(c, *p);
            c.r.Optional("releaseDuration", p->_releaseDuration);
            return p;
        };
        m["PassageResourceReleasePointPier_6"] = [](PointContext& c) {
            auto* p = c.object.AddComponent<PassageResourceReleasePointPier_6>();
            ReadWorkerPoint(c, *p);
            c.r.Optional("releaseDuration", p->_releaseDuration);
            return p;
        };
        return m;
    }();
    return readers;
}

} // namespace

// Works in three stages: build the props, build the points, then resolve the references. Resolving
// last lets a prop name a point, or a point name a child of a later point, whatever their order in
// the content. Names and queued steps are local, so a reference cannot reach into another passage.
void BuildPropsAndPoints(const ContentReader& r, platform::GameObject& root, Vector3 origin,
                         const std::string& passageId) {
    Names names;
    Deferred deferred;
    // Both lists are optional. A passage without "props" gets no Props node, and one without
    // "points" gets no controller.
    if (r.HasValue("props")) {
        platform::GameObject* props = platform::GameObject::Create("Props", root.transform());
        ContentReader list = r.Child("props");
        list.ExpectArray();
        for (std::size_t i = 0; i < list.Size(); ++i)
            BuildNode(list.Element(i), props->transform(), names, deferred);
    }
    r.Consume("props");
    if (r.HasValue("points")) {
        platform::GameObject* object = platform::GameObject::Create("Points", root.transform());
        auto* controller = object->AddComponent<PassageResourceController>();
        ContentReader list = r.Child("points");
        list.ExpectArray();
        for (std::size_t i = 0; i < list.Size(); ++i) {
            ContentReader e = list.Element(i);
            e.ExpectObject();
            std::string type;
            // Required here, whereas a prop may leave it out: a point without a class would have
            // nothing to put in the controller's lists.
            e.Field("$type", type);
            auto reader = PointReaders().find(type);
            if (reader == PointReaders().end()) e.Child("$type").Expected("a goods point class");
            // Points enter the same name table as props, so they can be referred to by name and
            // may not reuse a prop's name.
            platform::GameObject& pointObject = NamedObject(e, object->transform(), names);
            ReadTransform(e, pointObject.transform());
            // For passage "north" and point "dock" the prefix is "north/dock/", and a worker
            // template becomes "north/dock/worker". As node names are unique within a passage, two
            // of its points cannot share a template by accident.
            PointContext context{e, pointObject,
                                 fmt::format("{}/{}/", passageId, pointObject.name()), origin,
                                 deferred};
            // Adds the component and has to come before ReadPointBase, which writes into it. The
            // steps it queues run only at the end.
            PassageResourcePointBase* point = reader->second(context);
            ReadPointBase(e, *point);
            BuildChildren(e, pointObject.transform(), names, deferred);
            // Comes last for this point, once its own reader, the base fields and the children
            // have taken their keys.
            e.Done();
            // The lists are chosen by the interfaces a class implements, not by its name. Two
            // separate tests allow a class with both interfaces to enter both lists.
            if (auto* recieve = dynamic_cast<IPassageResourceRecievePoint*>(point))
                controller->_recieveResourcePointControllers.push_back(recieve);
            if (auto* release = dynamic_cast<IPassageResourceReleasePoint*>(point))
                controller->_releaseResourcePointControllers.push_back(release);
        }
    }
    r.Consume("points");
    // Runs in the order queued, with the name table complete. The nodes already exist at this
    // point, so a bad reference is reported after they have been created.
    for (auto& resolve : deferred) resolve(names);
}

} // namespace PassageBuilders
