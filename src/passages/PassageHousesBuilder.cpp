// House buildings of a passage scene from its markers.
#include "passages/PassageHousesBuilder.h"

#include "passages/ActiveHouseCrewComponent.h"
#include "passages/ActiveHouseHangarComponent.h"
#include "passages/ActiveHousePierComponent.h"
#include "passages/ActiveLighthouseComponent.h"
#include "passages/PassageHouseSettings.h"
#include "passages/PassageHousesController.h"
#include "passages/house_screens/HouseObjectBought.h"
#include "passages/house_screens/HouseObjectLocked.h"
#include "passages/house_screens/HouseObjectNotification.h"
#include "passages/house_screens/HouseObjectUnlocked.h"
#include "platform/content_json.h"
#include "platform/content_values.h"
#include "platform/mesh_renderer.h"
#include "platform/model_recipe.h"
#include "platform/object.h"
#include "platform/physics/collider.h"
#include "platform/transform.h"
#include "platform/world_label.h"
#include "tutorial/HideHousesTutorial.h"
#include "tutorial/SendEventOnEnable.h"

#include "ui/RaycastForwarder.h"
#include "ui/TouchDetecter3D.h"
#include <fmt/format.h>

#include <string>

namespace PassageHousesBuilder {
namespace {
using platform::ContentReader;
using platform::GameObject;
using platform::Vector3;

// Turns the house markers of a passage scene into scene objects and attaches the optional tutorial
// pieces to them. Build makes a "Houses" root and, for each marker, an object named after the
// house id with the children Locked, ForSale, Bought and Notification. The props on those children
// get their labels, tap detectors and marker by direct assignment. BuildTutorial takes the
// controller Build returned and finds the pier's marker by these same object names, so the names
// must match in both. Content mistakes are reported through the reader of the field concerned.
ActiveHouseBaseComponent* AddHouseController(GameObject& object, const std::string& id,
                                             const ContentReader& where) {
    if (id == PassageHouseIds::HOUSE_CREW) return object.AddComponent<ActiveHouseCrewComponent>();
    if (id == PassageHouseIds::HOUSE_PIER) return object.AddComponent<ActiveHousePierComponent>();
    if (id == PassageHouseIds::HOUSE_HANGAR)
        return object.AddComponent<ActiveHouseHangarComponent>();
    if (id == PassageHouseIds::HOUSE_LIGHTHOUSE)
        return object.AddComponent<ActiveLighthouseComponent>();
    where.Child("id").Expected("a house id");
    return nullptr;
}

// The centre is raised by half the height so the box stands on the object's origin: a height of
// 2.5 puts the centre at 1.25 and the box from 0 to 2.5.
TouchDetecter3D* AddTapBox(GameObject& object, Vector3 size) {
    auto* box = object.AddComponent<platform::physics::BoxCollider>();
    box->size = size;
    box->center = Vector3(0.0f, size.y * 0.5f, 0.0f);
    box->SetLayer(RaycastForwarder::LAYER_TAPPABLE);
    return object.AddComponent<TouchDetecter3D>();
}

platform::WorldLabel* AddLabel(GameObject& object, float height, float worldHeight) {
    auto* label = object.AddComponent<platform::WorldLabel>();
    label->offset = Vector3(0.0f, height, 0.0f);
    label->worldHeight = worldHeight;
    return label;
}

} // namespace

PassageHousesController* Build(const ContentReader& markers, platform::Transform& passageRoot,
                               Vector3 origin) {
    markers.ExpectArray();
    GameObject* root = GameObject::Create("Houses", passageRoot);
    auto* controller = root->AddComponent<PassageHousesController>();
    for (std::size_t i = 0; i < markers.Size(); ++i) {
        const ContentReader m = markers.Element(i);
        std::string id;
        m.Field("id", id);
        // Marker positions are relative to the passage's slot, so the slot's origin is added. The
        // value is read through Child, and the field is then marked as consumed by hand ahead of
        // Done.
        const Vector3 position = platform::ReadValue<Vector3>(m.Child("position")) + origin;
        m.Consume("position");
        // A lighthouse has no default model, the other houses use "house", and a model named in
        // the marker overrides either.
        std::string model = id == PassageHouseIds::HOUSE_LIGHTHOUSE ? "" : "house";
        m.Optional("model", model);
        // Used for both tap boxes and for the height of the "!" marker; it does not scale the
        // model.
        Vector3 size(2.0f, 2.5f, 2.0f);
        if (m.HasValue("size")) size = platform::ReadValue<Vector3>(m.Child("size"));
        m.Consume("size");
        m.Done();

        // The id doubles as the object's name, which BuildTutorial searches for.
        GameObject* houseObject = GameObject::Create(id, root->transform());
        houseObject->transform().SetPosition(position);
        ActiveHouseBaseComponent* house = AddHouseController(*houseObject, id, m);
        house->SetPassageHouseID(id);

        GameObject* locked = GameObject::Create("Locked", houseObject->transform());
        locked->AddComponent<HouseObjectLocked>()->_label = AddLabel(*locked, 1.2f, 0.45f);

        GameObject* forSale = GameObject::Create("ForSale", houseObject->transform());
        // The tap box first: a prop hooks its detector when it is enabled.
        TouchDetecter3D* tagTouch = AddTapBox(*forSale, size);
        auto* tag = forSale->AddComponent<HouseObjectUnlocked>();
        tag->_priceLabel = AddLabel(*forSale, 1.2f, 0.5f);
        tag->_touchDetector = tagTouch;

        GameObject* bought = GameObject::Create("Bought", houseObject->transform());
        // A second box of the same size on its own child, so a tap on the price tag and a tap on
        // the building reach different detectors. It is added ahead of its prop, as for the tag.
        TouchDetecter3D* buildingTouch = AddTapBox(*bought, size);
        auto* building = bought->AddComponent<HouseObjectBought>();
        building->_touchDetecter = buildingTouch;
        // An empty name, as for a lighthouse without a model of its own, leaves the building
        // without a renderer here.
        if (!model.empty()) {
            auto* renderer = bought->AddComponent<platform::MeshRenderer>();
            renderer->mesh = platform::Models::Get(model);
        }
        // Only the lighthouse component has these two fields, so the objects are made for it
        // alone.
        if (auto* lighthouse = dynamic_cast<ActiveLighthouseComponent*>(house)) {
            GameObject* visual = GameObject::Create("Model", bought->transform());
            lighthouse->_objectTransform = &visual->transform();
            GameObject* effect = GameObject::Create("ImproveEffect", bought->transform());
            // Starts switched off, so the effect stays hidden until something activates it.
            effect->SetActive(false);
            lighthouse->_improveParticleSystem = effect;
        }

        GameObject* notification = GameObject::Create("Notification", houseObject->transform());
        auto* markerProp = notification->AddComponent<HouseObjectNotification>();
        // A child of its own, so hiding the marker does not deactivate the object that carries the
        // prop.
        GameObject* marker = GameObject::Create("Marker", notification->transform());
        // Sits 0.8 above the top of the tap box: 3.3 for the default height of 2.5.
        AddLabel(*marker, size.y + 0.8f, 0.9f)->SetText("!");
        markerProp->_notificationObject = marker;
        // The prop and the house component hold the same object, so a change made by one is seen
        // by the other.
        house->_notificationObject = marker;
    }
    return controller;
}

// The whole block is read and checked before the null test on the houses, so content errors show
// up even in a scene without any.
void BuildTutorial(const ContentReader& tutorial, PassageHousesController* houses,
                   const std::string& passageId) {
    tutorial.ExpectObject();
    std::string hideHouses;
    tutorial.Optional("hideHouses", hideHouses);
    const std::string prefix = "Passages/";
    // Searching backwards from position 0 is a starts-with test. "Passages/P2" passes, while "P2"
    // and a bare "Passages/" fail.
    if (!hideHouses.empty() &&
        (hideHouses.rfind(prefix, 0) != 0 || hideHouses.size() == prefix.size()))
        tutorial.Child("hideHouses").Fail("must name a passage as \"Passages/<id>\"");
    std::string buyBoatHouseTarget;
    if (tutorial.HasValue("buyBoatHouse")) {
        const ContentReader b = tutorial.Child("buyBoatHouse");
        b.ExpectObject();
        b.Field("targetID", buyBoatHouseTarget);
        b.Done();
    }
    tutorial.Consume("buyBoatHouse");
    tutorial.Done();
    if (houses == nullptr) return;
    if (!buyBoatHouseTarget.empty()) {
        // The pier house's marker says when its upgrade is affordable; the tutorial's hand on
        // the house follows it.
        platform::Transform* pier = houses->transform().Find(PassageHouseIds::HOUSE_PIER);
        // Each step passes a null on, so a missing house, child or marker all end in the one error
        // below.
        platform::Transform* notification = pier != nullptr ? pier->Find("Notification") : nullptr;
        platform::Transform* marker =
            notification != nullptr ? notification->Find("Marker") : nullptr;
        if (marker == nullptr)
            tutorial.Child("buyBoatHouse")
                .Fail(fmt::format("needs a \"{}\" house with its marker",
                                  PassageHouseIds::HOUSE_PIER));
        // Goes on the marker itself, because it is the marker's being enabled that has to send the
        // event.
        marker->gameObject().AddComponent<Quavelo::SendEventOnEnable>(buyBoatHouseTarget);
    }
    if (hideHouses.empty()) return;
    // Cuts off the checked prefix: "Passages/P2" is passed on as "P2".
    houses->gameObject().AddComponent<Quavelo::HideHousesTutorial>(
        passageId, hideHouses.substr(prefix.size()));
}

} // namespace PassageHousesBuilder
