// Reading event templates and building their objects.
#include "events/EventPrefabs.h"

#include "events/objects/CloudObject.h"
#include "events/objects/PassageEventObjectClick.h"
#include "events/objects/PassageEventObjectCloud.h"
#include "events/objects/PassageEventObjectHelicopter.h"
#include "events/objects/PassageEventObjectPass.h"
#include "events/objects/PassageEventObjectPassSafe.h"
#include "events/objects/PearlObjectClick.h"
#include "platform/animator.h"
#include "platform/assets.h"
#include "platform/content_json.h"
#include "platform/content_values.h"
#include "platform/mesh_renderer.h"
#include "platform/model_recipe.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/physics/collider.h"
#include "platform/skeleton_animation.h"
#include "transport/PassageTemplate.h"
#include "transport/views/TransportView.h"
#include "ui/RaycastForwarder.h"
#include "ui/TouchDetecter3D.h"

#include <map>
#include <memory>

using platform::ContentReader;
using platform::Vector3;

namespace {

// Turns an event's JSON file into a registered template that assembles the event's object tree on
// demand. Template looks for an earlier registration, then has ReadRecipe parse and check the
// whole file into an EventTemplateRecipe, and registers a lambda that holds this recipe. When the
// lambda is run on a root object, Build switches on the root kind and attaches tap box, view,
// skeleton or animator through the Add helpers, then wires them into the logic components. The
// recipe is const and shared, so objects of one template read the same values and the same mesh.
enum class Root { Click, Pass, Helicopter, Cloud };

// Parsed content of one template file. The initial values apply wherever the file leaves an
// optional field out; an empty skeleton or animator name and a null mesh mean that component is
// not built.
struct EventTemplateRecipe {
    Root root = Root::Click;
    Vector3 tapSize{1.0f};
    Vector3 tapCenter{0.0f, 0.5f, 0.0f};
    Vector3 moneyLabelOffset{0.0f, 1.5f, 0.0f};
    float delayBeforeShowPopup = 1.0f;
    float delayBeforeMove = 0.3f;
    float delayBeforeDestroy = 1.0f;
    float moveVelocity = 10.0f;
    std::string skeleton;
    std::string animator;
    std::map<std::string, std::string> animations;
    std::shared_ptr<const platform::Mesh> mesh;
    Vector3 viewScale{1.0f};
    Vector3 viewOffset{0.0f};
};

// A vehicle body's look (its primitives) reused for an event, so a helicopter event looks like
// the passage's helicopters.
std::shared_ptr<const platform::Mesh> BodyMesh(const ContentReader& at, const std::string& path) {
    platform::AssetLibrary& library = platform::Assets::Library();
    // Reported through the caller's reader, so the message names the event file's body field;
    // problems inside the body are reported through a second reader that carries the body file's
    // own path.
    if (!library.Exists(path)) at.Expected("an existing body resource path");
    const nlohmann::json& json = library.LoadJson(path);
    ContentReader body(json, library.DisplayFile(path), {}, &library);
    std::vector<BodyPrimitive> primitives;
    // A missing or non-array list raises nothing here; it leaves the vector empty and is refused
    // by the check after the loop.
    if (json.contains("primitives") && json["primitives"].is_array()) {
        ContentReader list = body.Child("primitives");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            ContentReader p = list.Element(i);
            BodyPrimitive prim;
            // A missing shape and an unrecognized shape name both end up as a box. Size is
            // required for each primitive, while offset and color keep the defaults of
            // BodyPrimitive.
            const std::string shape = p.Json().value("shape", std::string("box"));
            prim.shape = shape == "cylinder" ? BodyPrimitive::Shape::Cylinder
                         : shape == "cone"   ? BodyPrimitive::Shape::Cone
                                             : BodyPrimitive::Shape::Box;
            prim.size = platform::ReadValue<Vector3>(p.Child("size"));
            if (p.HasValue("offset")) prim.offset = platform::ReadValue<Vector3>(p.Child("offset"));
            if (p.HasValue("color"))
                prim.color = platform::ReadValue<platform::Color>(p.Child("color"));
            primitives.push_back(prim);
        }
    }
    if (primitives.empty()) at.Expected("a body with primitives");
    return std::make_shared<platform::Mesh>(TransportView::BuildBodyMesh(primitives));
}

// Reads the file in one pass and returns only a recipe that met every rule. A broken rule surfaces
// as a ContentError, which Template catches and turns into its error text, so nothing is
// registered from a half-read file.
EventTemplateRecipe ReadRecipe(const ContentReader& r) {
    EventTemplateRecipe recipe;
    r.ExpectObject();
    std::string root;
    r.Field("root", root);
    if (root == "PassageEventObjectClick")
        recipe.root = Root::Click;
    else if (root == "PassageEventObjectPass")
        recipe.root = Root::Pass;
    else if (root == "PassageEventObjectHelicopter")
        recipe.root = Root::Helicopter;
    else if (root == "PassageEventObjectCloud")
        recipe.root = Root::Cloud;
    else
        r.Child("root").Expected("an event object class (PassageEventObjectClick, ...)");
    // Once a tap box is given its size is mandatory, but its center may still be left to the
    // default. The box has its own Done because it is a separate reader.
    if (r.HasValue("tapBox")) {
        ContentReader box = r.Child("tapBox");
        box.Field("size", recipe.tapSize);
        box.Optional("center", recipe.tapCenter);
        box.Done();
    }
    r.Consume("tapBox");
    r.Optional("moneyLabelOffset", recipe.moneyLabelOffset);
    r.Optional("delayBeforeShowPopup", recipe.delayBeforeShowPopup);
    r.Optional("delayBeforeMove", recipe.delayBeforeMove);
    r.Optional("delayBeforeDestroy", recipe.delayBeforeDestroy);
    r.Optional("moveVelocity", recipe.moveVelocity);
    r.Optional("skeleton", recipe.skeleton);
    r.Optional("animator", recipe.animator);
    r.Optional("animations", recipe.animations);
    r.Optional("viewScale", recipe.viewScale);
    r.Optional("viewOffset", recipe.viewOffset);
    // A model takes precedence: body is looked at only when no model is given. With neither, the
    // mesh stays null and the event gets a view node without a renderer.
    if (r.HasValue("model")) {
        std::string model;
        r.Field("model", model);
        recipe.mesh = platform::Models::Get(model);
        if (!recipe.mesh) r.Child("model").Expected("a model recipe name");
    } else if (r.HasValue("body")) {
        std::string body;
        r.Field("body", body);
        recipe.mesh = BodyMesh(r.Child("body"), body);
    }
    // Consumed whichever branch ran, including when the key is absent or was passed over, so that
    // Done has no quarrel with a body standing beside a model.
    r.Consume("model");
    r.Consume("body");
    // Zero is a valid delay; only negative values are refused, and one message covers all three
    // fields.
    if (recipe.delayBeforeShowPopup < 0 || recipe.delayBeforeMove < 0 ||
        recipe.delayBeforeDestroy < 0)
        r.Fail("delays: expected numbers >= 0");
    // Written as a negated comparison so that NaN would fail as well as zero and negative numbers.
    if (!(recipe.moveVelocity > 0)) r.Child("moveVelocity").Expected("number > 0");
    r.Done();
    return recipe;
}

// Looks up the clip name the file assigns to a role, else uses the fallback. Without an entry for
// "disappearOpened", for example, the safe gets "disappear_opened". An entry with an empty name
// counts as present and is returned as it is.
std::string Name(const EventTemplateRecipe& recipe, const char* role, const char* fallback) {
    auto it = recipe.animations.find(role);
    return it != recipe.animations.end() ? it->second : fallback;
}

// Puts the collider and the touch detecter on the same object and returns the detecter, which
// Build hands to the logic component. The box size and center are in that object's local space.
TouchDetecter3D* AddTapBox(platform::GameObject& object, const EventTemplateRecipe& recipe) {
    auto* box = object.AddComponent<platform::physics::BoxCollider>();
    box->size = recipe.tapSize;
    box->center = recipe.tapCenter;
    box->SetLayer(RaycastForwarder::LAYER_TAPPABLE);
    return object.AddComponent<TouchDetecter3D>();
}

// The visual's node: the model, drawn under a child the pose scales.
platform::MeshRenderer* AddView(platform::GameObject& parent, const EventTemplateRecipe& recipe,
                                platform::Transform** view) {
    platform::GameObject* node = platform::GameObject::Create("View", parent.transform());
    node->transform().SetLocalPosition(recipe.viewOffset);
    node->transform().SetLocalScale(recipe.viewScale);
    *view = &node->transform();
    // The node exists and the view pointer is set by now, so a recipe without a mesh still gives
    // the caller a transform to pose; only the renderer is null.
    if (!recipe.mesh) return nullptr;
    auto* renderer = node->AddComponent<platform::MeshRenderer>();
    renderer->mesh = recipe.mesh;
    renderer->isStatic = false;
    return renderer;
}

// Returns null when the recipe names no skeleton. Build passes that null on unchanged, so the
// receiving components have to accept it.
platform::SkeletonAnimation* AddSkeleton(platform::GameObject& object,
                                         const EventTemplateRecipe& recipe) {
    if (recipe.skeleton.empty()) return nullptr;
    auto* skeleton = object.AddComponent<platform::SkeletonAnimation>();
    skeleton->Load(recipe.skeleton);
    return skeleton;
}

// Fills an existing root object. In each case the parts are created before the component that
// refers to them, because the pointers are handed over by constructor argument or by assignment.
void Build(platform::GameObject& root, const EventTemplateRecipe& recipe) {
    platform::Transform* view = nullptr;
    switch (recipe.root) {
    case Root::Click: {
        root.SetName(PassageEventObjectClick::OBJECT_NAME);
        TouchDetecter3D* touch = AddTapBox(root, recipe);
        auto* click = root.AddComponent<PassageEventObjectClick>();
        click->_touchDetecter3D = touch;
        click->_moneyRecievedObjectPrefab = &PassageTemplate::MoneyLabelTemplate();
        click->_moneyLabelOffset = recipe.moneyLabelOffset;
        // Must stay a statement of its own: the constructor call below takes view by value, and
        // argument evaluation order is unspecified, so a nested AddView could leave it null.
        platform::MeshRenderer* renderer = AddView(root, recipe, &view);
        auto* pearl =
            root.AddComponent<PearlObjectClick>(click, AddSkeleton(root, recipe), renderer, view);
        pearl->_appearAnimationName = Name(recipe, "appear", "appear");
        pearl->_idleAnimationName = Name(recipe, "idle", "idle");
        pearl->_tapAnimationName = Name(recipe, "tap", "tap");
        pearl->_disAppearAnimationName = Name(recipe, "disappear", "disappear");
        pearl->_viewScale = recipe.viewScale;
        break;
    }
    case Root::Pass: {
        root.SetName(PassageEventObjectPass::OBJECT_NAME);
        TouchDetecter3D* touch = AddTapBox(root, recipe);
        auto* pass = root.AddComponent<PassageEventObjectPass>();
        pass->_touchDetecter3D = touch;
        pass->_delayBeforeShowPopup = recipe.delayBeforeShowPopup;
        pass->_delayBeforeMove = recipe.delayBeforeMove;
        // The tap box and event logic sit on the root, while the skeleton, view and safe component
        // live on this child, so the safe's visuals can be handled apart from the root.
        platform::GameObject* safeNode = platform::GameObject::Create("Safe", root.transform());
        platform::MeshRenderer* renderer = AddView(*safeNode, recipe, &view);
        auto* safe = safeNode->AddComponent<PassageEventObjectPassSafe>(
            AddSkeleton(*safeNode, recipe), renderer, view);
        safe->_appearAnimationName = Name(recipe, "appear", "appear");
        safe->_idleAnimationName = Name(recipe, "idle", "idle");
        safe->_openAnimationName = Name(recipe, "open", "open");
        // Role keys are camel case while the fallback clip names use underscores; files override
        // by the key, not by the clip name.
        safe->_disappearOpendAnimationName = Name(recipe, "disappearOpened", "disappear_opened");
        safe->_disappearClosedAnimationName = Name(recipe, "disappearClosed", "disappear_closed");
        safe->_viewScale = recipe.viewScale;
        break;
    }
    case Root::Helicopter: {
        root.SetName(PassageEventObjectPass::OBJECT_NAME);
        TouchDetecter3D* touch = AddTapBox(root, recipe);
        auto* heli = root.AddComponent<PassageEventObjectHelicopter>();
        heli->_touchDetecter3D = touch;
        heli->_delayBeforeShowPopup = recipe.delayBeforeShowPopup;
        heli->_delayBeforeMove = recipe.delayBeforeMove;
        heli->_skeletonAnimation = AddSkeleton(root, recipe);
        heli->_appearAnimationName = Name(recipe, "appear", "appear");
        heli->_idleAnimationName = Name(recipe, "idle", "idle");
        heli->_disappearAnimationName = Name(recipe, "disappear", "disappear");
        // The returned renderer and the view pointer are not kept: the node simply hangs under the
        // root and follows its transform.
        AddView(root, recipe, &view);
        break;
    }
    case Root::Cloud: {
        root.SetName(CloudObject::OBJECT_NAME);
        // Splits the cloud in two: the body child carries the tap box, optional animator, cloud
        // object and view, while the root carries the event component with the speed and destroy
        // delay.
        platform::GameObject* body = platform::GameObject::Create("Body", root.transform());
        TouchDetecter3D* touch = AddTapBox(*body, recipe);
        platform::Animator* animator = nullptr;
        if (!recipe.animator.empty()) {
            animator = body->AddComponent<platform::Animator>();
            animator->Load(recipe.animator);
        }
        auto* cloudObject = body->AddComponent<CloudObject>(touch, animator);
        AddView(*body, recipe, &view);
        // Added after the body is complete, since it needs the pointer to the cloud object.
        auto* cloud = root.AddComponent<PassageEventObjectCloud>();
        cloud->_cloudObject = cloudObject;
        cloud->_delayBeforeDestroy = recipe.delayBeforeDestroy;
        cloud->_moveVelocity = recipe.moveVelocity;
        break;
    }
    }
}

} // namespace

namespace EventPrefabs {

// Tries two lookups before touching the file: the local map by resource path, then the template
// registry by name. Failures are not remembered, so a refused path is read again on the next call.
// The error string is written only on refusal and is left alone on success.
const platform::Template* Template(const std::string& resourcePath, std::string* error) {
    static std::map<std::string, const platform::Template*> registered;
    if (auto it = registered.find(resourcePath); it != registered.end()) return it->second;
    // The prefix gives event templates their own range of names: "prefabs/events/pearl" is
    // registered as "events/prefabs/events/pearl".
    const std::string name = "events/" + resourcePath;
    if (const platform::Template* known = platform::Template::Find(name)) return known;
    platform::AssetLibrary& library = platform::Assets::Library();
    try {
        if (!library.Exists(resourcePath))
            throw platform::ContentError(library.DisplayFile(resourcePath), "", "missing asset");
        const nlohmann::json& json = library.LoadJson(resourcePath);
        ContentReader r(json, library.DisplayFile(resourcePath), {}, &library);
        // Parsing finishes before registration, so an exception here leaves both the registry and
        // the map unchanged. Shared ownership keeps the recipe alive inside the lambda after this
        // function returns.
        auto recipe = std::make_shared<const EventTemplateRecipe>(ReadRecipe(r));
        const platform::Template& t = platform::Template::Register(
            name, [recipe](platform::GameObject& root) { Build(root, *recipe); });
        // The map holds a bare pointer for the rest of the process, which relies on the registry
        // keeping the template at a fixed address.
        registered.emplace(resourcePath, &t);
        return &t;
    } catch (const platform::ContentError& e) {
        if (error != nullptr) *error = e.what();
        return nullptr;
    }
}

} // namespace EventPrefabs
