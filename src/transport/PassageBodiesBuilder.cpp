// Body templates ("prefabs/bodies/..."): a vehicle's hull per stage, its seats or cargo places
// and its looks, read once and shared by every instance.
#include "transport/PassageTemplate.h"

#include "platform/assets.h"
#include "platform/content_json.h"
#include "platform/mesh_renderer.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "transport/BodyLooksTemplate.h"
#include "transport/PassageTemplateReaders.h"
#include "transport/PassangerPlace.h"
#include "transport/TransportBody.h"
#include "transport/TransportPassengersPlacesController.h"
#include "transport/TransportResourcesPlaceController.h"
#include "transport/views/TransportView.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

using PassageTemplateReaders::ReadPrimitives;
using PassageTemplateReaders::ReadVector3;
using platform::ContentError;
using platform::ContentReader;
using platform::Vector3;

namespace {

// A body template after reading. One spec serves all instances of its template: ReadBody fills it
// once, and BuildBody later adds only the two shared meshes, which is why it takes the spec by
// non-const reference.
struct BodySpec {
    std::string className;
    std::string placeController;
    std::vector<BodyPrimitive> primitives;
    std::vector<Vector3> places;
    // Without a "boardingArea" the area is a 1 by 1 square around the body's origin, from -0.5 to
    // 0.5 in x and z.
    Vector3 areaMin{-0.5f, 0.0f, -0.5f};
    Vector3 areaMax{0.5f, 0.0f, 0.5f};
    Vector3 enter{0.0f};
    Vector3 exit{0.0f};
    std::vector<Vector3> cargo;
    // How one cargo piece is drawn.
    std::vector<BodyPrimitive> cargoPrimitives;
    // Stays null until a drawn instance has a cargo piece and the template gives cargo primitives.
    std::shared_ptr<const platform::Mesh> cargoMesh;
    BodyLooksSpec looks;
    // Built on the first drawn instance and shared by the rest.
    std::shared_ptr<const platform::Mesh> mesh;
};

BodySpec ReadBody(const ContentReader& r) {
    BodySpec spec;
    r.ExpectObject();
    r.Field("class", spec.className);
    // AddBodyComponent turns a name it does not know into a BoatBody, so unknown names must be
    // stopped here. A new body class has to be added in both places.
    static const char* CLASSES[] = {"BoatBody", "BalloonBody", "FunicularBody", "HelicopterBody",
                                    "TrainBody"};
    bool known = false;
    for (const char* c : CLASSES) known = known || spec.className == c;
    if (!known) r.Child("class").Expected("a body class (BoatBody, BalloonBody, ...)");
    r.Optional("placeController", spec.placeController);
    // An empty name is allowed and means a body without seats or cargo; BuildBody then adds no
    // place controller.
    if (!spec.placeController.empty() &&
        spec.placeController != "TransportPassengersPlacesController" &&
        spec.placeController != "TransportResourcesPlaceController") {
        r.Child("placeController").Expected("a place controller class");
    }
    if (r.HasValue("primitives")) spec.primitives = ReadPrimitives(r.Child("primitives"));
    r.Consume("primitives");
    // A missing key leaves the list empty. Points are kept in file order, which later decides the
    // number in each seat's or cargo piece's name.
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
    if (r.HasValue("cargoPrimitives"))
        spec.cargoPrimitives = ReadPrimitives(r.Child("cargoPrimitives"));
    r.Consume("cargoPrimitives");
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
    // The looks read their keys from the same object as the body, so this has to come before Done.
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

// Runs once for each instance, on that instance's root. The body component comes first because the
// looks and the place controllers are attached to it.
void BuildBody(platform::GameObject& root, BodySpec& spec) {
    TransportBody* body = AddBodyComponent(root, spec.className);
    // Without drawing no mesh is built, yet the body still gets its primitives, looks and places
    // below.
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
        // Each seat is a child of the root at a local position, so it moves with the body. Three
        // points give Place0, Place1 and Place2, listed in that order in the controller.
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
            // Only the renderer depends on drawing. The piece itself is created and listed either
            // way, so the controller holds the same number of pieces with or without graphics.
            if (TransportView::IsDrawn() && !spec.cargoPrimitives.empty()) {
                // The first piece drawn builds the mesh; later pieces, in this instance and in
                // others, reuse it.
                if (!spec.cargoMesh) {
                    spec.cargoMesh = std::make_shared<platform::Mesh>(
                        TransportView::BuildBodyMesh(spec.cargoPrimitives));
                }
                auto* renderer = piece->AddComponent<platform::MeshRenderer>();
                renderer->mesh = spec.cargoMesh;
            }
            cargo->_resources.push_back(piece);
        }
        body->_transportPlaceController = cargo;
    }
}

} // namespace

namespace PassageTemplate {

// Returns the template for a path, reading the file only if none is registered yet. On a content
// error it returns null and, if the caller passed a string, puts the message there. Registration
// comes after reading, so a failed path leaves nothing registered and the next call reads it
// again.
const platform::Template* BodyTemplate(const std::string& resourcePath, std::string* error) {
    if (const platform::Template* found = platform::Template::Find(resourcePath)) return found;
    try {
        platform::AssetLibrary& library = platform::Assets::Library();
        const nlohmann::json& json = library.LoadJson(resourcePath);
        ContentReader r(json, library.DisplayFile(resourcePath), {}, &library);
        // The builder below holds a copy of this pointer, so the spec lives as long as the builder
        // does, and meshes made for one instance are there for the next.
        auto spec = std::make_shared<BodySpec>(ReadBody(r));
        return &platform::Template::Register(
            resourcePath, [spec](platform::GameObject& root) { BuildBody(root, *spec); });
    } catch (const ContentError& e) {
        // Only content errors are turned into a null result; other exceptions pass through to the
        // caller.
        if (error) *error = e.what();
        return nullptr;
    }
}

} // namespace PassageTemplate
