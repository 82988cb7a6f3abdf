// Reading UI prefab trees.
#include "platform/ui/prefab.h"
#include "platform/content_values.h"

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/object_template.h"
#include "platform/palette.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <map>
#include <set>
#include <vector>

namespace platform::ui {
namespace {

// Builds UI node trees from JSON in two passes, because component fields may name nodes anywhere
// in the tree. BuildNode first creates the nodes with their built-in parts and queues the game
// components; Build then runs the queued factories, plain ones before composites. The factories
// resolve node paths through PrefabContext. Factory and composite registries are shared by all
// prefabs, and a type must be registered before a prefab using it is built. Prefabs::Panel wraps
// this in a template that loads its JSON when instantiated.
std::map<std::string, PrefabComponentFactory, std::less<>>& Factories() {
    static std::map<std::string, PrefabComponentFactory, std::less<>> all;
    return all;
}

// Names whose factories must run late; the factories themselves sit in Factories(). The
// transparent comparator allows lookup by string_view without building a string.
std::set<std::string, std::less<>>& Composites() {
    static std::set<std::string, std::less<>> all;
    return all;
}

Vector2 ReadVec2(const ContentReader& r) {
    r.ExpectArray();
    // Checked before the elements are read; [3, 4] then gives x = 3 and y = 4.
    if (r.Size() != 2) r.Expected("[x, y]");
    float x = 0, y = 0;
    ContentValue<float>::Read(r.Element(0), x);
    ContentValue<float>::Read(r.Element(1), y);
    return {x, y};
}

// Leaves `out` untouched when the key is absent or null, so the caller's value acts as the
// default. Consume comes first so the key counts as read in either case.
void OptionalVec2(const ContentReader& r, std::string_view key, Vector2& out) {
    r.Consume(key);
    if (r.HasValue(key)) out = ReadVec2(r.Child(key));
}

} // namespace

namespace {

void OptionalColor(const ContentReader& r, std::string_view key, Color& out) {
    r.Consume(key);
    if (r.HasValue(key)) ContentValue<Color>::Read(r.Child(key), out);
}

void ReadRect(const ContentReader& r, RectTransform& rt) {
    r.ExpectObject();
    bool stretch = false;
    r.Optional("stretch", stretch);
    // Applied before the current values are read below, so a prefab can stretch a node and still
    // override single anchors, the position or the size.
    if (stretch) rt.SetFullStretch();
    // Every default is copied out before any setter runs, so one setter cannot alter the default
    // of a value read later.
    Vector2 aMin = rt.anchorMin(), aMax = rt.anchorMax(), pivot = rt.pivot();
    Vector2 pos = rt.anchoredPosition(), size = rt.sizeDelta();
    OptionalVec2(r, "anchorMin", aMin);
    OptionalVec2(r, "anchorMax", aMax);
    OptionalVec2(r, "pivot", pivot);
    OptionalVec2(r, "position", pos);
    OptionalVec2(r, "size", size);
    r.Done();
    rt.SetAnchors(aMin, aMax);
    rt.SetPivot(pivot);
    rt.SetAnchoredPosition(pos);
    rt.SetSizeDelta(size);
}

void ReadImage(const ContentReader& r, Image& img) {
    r.ExpectObject();
    r.Optional("sprite", img.sprite);
    OptionalColor(r, "color", img.color);
    r.Optional("raycastTarget", img.raycastTarget);
    // Both words are checked for every image, so an unknown fillMethod is refused even when the
    // type is simple.
    std::string type = "simple", method = "horizontal";
    r.Optional("type", type);
    r.Optional("fillMethod", method);
    if (type == "simple")
        img.type = Image::Type::Simple;
    else if (type == "sliced")
        img.type = Image::Type::Sliced;
    else if (type == "filled")
        img.type = Image::Type::Filled;
    else
        r.Child("type").Expected("simple, sliced or filled");
    if (method == "horizontal")
        img.fillMethod = Image::FillMethod::Horizontal;
    else if (method == "vertical")
        img.fillMethod = Image::FillMethod::Vertical;
    else if (method == "radial360")
        img.fillMethod = Image::FillMethod::Radial360;
    else
        r.Child("fillMethod").Expected("horizontal, vertical or radial360");
    float fill = 1.0f;
    r.Optional("fill", fill);
    // Goes through the setter for its clamping: a fill of 1.5 becomes 1, and an absent one stays
    // at 1.
    img.SetFillAmount(fill);
    r.Done();
}

void ReadText(const ContentReader& r, Text& t) {
    r.ExpectObject();
    std::string text;
    r.Optional("text", text);
    t.SetText(text);
    r.Optional("fontSize", t.fontSize);
    r.Optional("bold", t.bold);
    r.Optional("shrinkToFit", t.shrinkToFit);
    r.Optional("outline", t.outline);
    OptionalColor(r, "color", t.color);
    OptionalColor(r, "outlineColor", t.outlineColor);
    // Labels do not take touches unless they say so.
    t.raycastTarget = false;
    r.Optional("raycastTarget", t.raycastTarget);
    std::string align = "center";
    r.Optional("alignment", align);
    if (align == "left")
        t.alignment = Text::Alignment::Left;
    else if (align == "center")
        t.alignment = Text::Alignment::Center;
    else if (align == "right")
        t.alignment = Text::Alignment::Right;
    else
        r.Child("alignment").Expected("left, center or right");
    r.Done();
}

// Holds a game component until the whole tree exists. The reader is kept by value because the one
// in BuildNode's loop ends with each iteration.
struct PendingComponent {
    GameObject* node;
    ContentReader fields;
};

// Works depth first and appends to `pending` a node's own components before those of its children.
// Build relies on that order when it walks the list backwards.
void BuildNode(GameObject& node, const ContentReader& r, std::vector<PendingComponent>& pending) {
    r.ExpectObject();
    std::string name;
    r.Field("name", name);
    node.SetName(name);
    auto* rt = node.AddComponent<RectTransform>();
    if (r.HasValue("rect")) ReadRect(r.Child("rect"), *rt);
    // Counts the key as read even if it was null and the branch was skipped; the same pattern
    // follows for the other parts.
    r.Consume("rect");
    if (r.HasValue("canvas")) {
        auto c = r.Child("canvas");
        c.ExpectObject();
        auto* canvas = node.AddComponent<Canvas>();
        c.Optional("sortingOrder", canvas->sortingOrder);
        c.Done();
    }
    r.Consume("canvas");
    if (r.HasValue("group")) {
        auto g = r.Child("group");
        g.ExpectObject();
        auto* group = node.AddComponent<CanvasGroup>();
        g.Optional("alpha", group->alpha);
        g.Optional("interactable", group->interactable);
        g.Optional("blocksRaycasts", group->blocksRaycasts);
        g.Done();
    }
    r.Consume("group");
    if (r.HasValue("image")) ReadImage(r.Child("image"), *node.AddComponent<Image>());
    r.Consume("image");
    if (r.HasValue("text")) ReadText(r.Child("text"), *node.AddComponent<Text>());
    r.Consume("text");
    if (r.HasValue("button")) {
        auto b = r.Child("button");
        b.ExpectObject();
        auto* button = node.AddComponent<Button>();
        bool interactable = true;
        b.Optional("interactable", interactable);
        OptionalColor(b, "normal", button->normalColor);
        OptionalColor(b, "pressed", button->pressedColor);
        OptionalColor(b, "disabled", button->disabledColor);
        b.Done();
        // Set once the three colours are in place.
        button->SetInteractable(interactable);
    }
    r.Consume("button");
    if (r.HasValue("layout")) {
        auto l = r.Child("layout");
        l.ExpectObject();
        auto* layout = node.AddComponent<LayoutGroup>();
        std::string axis = "vertical";
        l.Optional("axis", axis);
        if (axis == "vertical")
            layout->axis = LayoutGroup::Axis::Vertical;
        else if (axis == "horizontal")
            layout->axis = LayoutGroup::Axis::Horizontal;
        else
            l.Child("axis").Expected("vertical or horizontal");
        l.Optional("spacing", layout->spacing);
        l.Optional("fitToContent", layout->fitToContent);
        std::vector<float> padding;
        l.Optional("padding", padding);
        // An absent list and an empty one both keep the component's default padding. Otherwise
        // exactly four numbers are needed, since all four are indexed below.
        if (!padding.empty()) {
            if (padding.size() != 4) l.Child("padding").Expected("[left, right, top, bottom]");
            layout->padding = {padding[0], padding[1], padding[2], padding[3]};
        }
        l.Done();
    }
    r.Consume("layout");
    if (r.HasValue("components")) {
        auto list = r.Child("components");
        list.ExpectArray();
        for (std::size_t i = 0; i < list.Size(); ++i) {
            auto c = list.Element(i);
            c.ExpectObject();
            // Build later reads this value as a string without checking, so its presence and kind
            // are settled here.
            if (!c.Has("type") || !c.Json()["type"].is_string())
                c.Fail("missing component \"type\"");
            c.Consume("type");
            // An unregistered type is refused while the tree is being read, before any factory has
            // run; Build dereferences the factory on the strength of this.
            if (PrefabComponents::Find(c.Json()["type"].get<std::string>()) == nullptr)
                c.Child("type").Expected("registered component type");
            // Queued rather than run, because its fields may refer to nodes that are created
            // later.
            pending.push_back({&node, c});
        }
    }
    r.Consume("components");
    if (r.HasValue("children")) {
        auto list = r.Child("children");
        list.ExpectArray();
        for (std::size_t i = 0; i < list.Size(); ++i) {
            // The name is a placeholder; the recursive call replaces it with the required "name"
            // field.
            GameObject* child = GameObject::Create("node", node.transform());
            BuildNode(*child, list.Element(i), pending);
        }
    }
    r.Consume("children");
    bool active = true;
    r.Optional("active", active);
    r.Done();
    // Deactivated after its children are built, but before any game component is added to it, as
    // factories run only once the whole tree is read.
    if (!active) node.SetActive(false);
}

} // namespace

// Descends one name per round. For "TopBar/Gear" the first round takes "TopBar" and leaves "Gear";
// the second finds no slash, takes the rest and ends the loop. A missing segment gives null, and
// callers decide whether that is a fault.
GameObject* PrefabContext::Find(std::string_view path) const {
    GameObject* current = &_root;
    while (!path.empty() && path != ".") {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        Transform* child = current->transform().Find(part);
        if (child == nullptr) return nullptr;
        current = &child->gameObject();
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current;
}

// Keeps the authored order and any repeats, one entry per path, so index i of the result matches
// element i of the list. Components() uses this to name the faulty element.
std::vector<GameObject*> PrefabContext::Nodes(const ContentReader& fields,
                                              std::string_view key) const {
    std::vector<GameObject*> out;
    fields.Consume(key);
    if (!fields.HasValue(key)) return out;
    const ContentReader list = fields.Child(key);
    list.ExpectArray();
    out.reserve(list.Size());
    for (std::size_t i = 0; i < list.Size(); ++i) {
        std::string path;
        ContentValue<std::string>::Read(list.Element(i), path);
        GameObject* o = Find(path);
        // Fails on the element, not the list, so the error points at the exact entry.
        if (o == nullptr) list.Element(i).Fail("no node at path \"" + path + "\" in this prefab");
        out.push_back(o);
    }
    return out;
}

// An absent or null field gives null without a fault; a path that leads nowhere fails.
GameObject* PrefabContext::Node(const ContentReader& fields, std::string_view key) const {
    fields.Consume(key);
    if (!fields.HasValue(key)) return nullptr;
    std::string path;
    ContentValue<std::string>::Read(fields.Child(key), path);
    GameObject* o = Find(path);
    if (o == nullptr) fields.Child(key).Fail("no node at path \"" + path + "\" in this prefab");
    return o;
}

void PrefabComponents::Register(std::string type, PrefabComponentFactory factory) {
    // Registering a former composite as plain must also drop its late ordering. This has to
    // precede the line below, which moves `type` away.
    Composites().erase(type);
    Factories()[std::move(type)] = std::move(factory);
}

void PrefabComponents::RegisterComposite(std::string type, PrefabComponentFactory factory) {
    Composites().insert(type);
    Factories()[std::move(type)] = std::move(factory);
}

bool PrefabComponents::IsComposite(std::string_view type) {
    return Composites().find(type) != Composites().end();
}

// Null for an unknown type. The pointer stays valid while other types are registered, as map
// entries do not move; registering the same name again changes the function it points to.
const PrefabComponentFactory* PrefabComponents::Find(std::string_view type) {
    auto& all = Factories();
    auto it = all.find(type);
    return it == all.end() ? nullptr : &it->second;
}

// BuildNode must finish before any factory runs, since the context looks up paths in the completed
// tree. The pending entries refer to the nodes and the reader's content, and are used only within
// this call.
void Prefabs::Build(GameObject& root, const nlohmann::json& json, const std::string& file) {
    ContentReader reader(json, file);
    std::vector<PendingComponent> pending;
    BuildNode(root, reader, pending);
    PrefabContext ctx(root, file);
    auto run = [&ctx](PendingComponent& p) {
        const auto* factory = PrefabComponents::Find(p.fields.Json()["type"].get<std::string>());
        (*factory)(*p.node, p.fields, ctx);
        // Closes the reader after the factory, which therefore has to read every field it accepts
        // and need not call Done() itself.
        p.fields.Done();
    };
    auto composite = [](const PendingComponent& p) {
        return PrefabComponents::IsComposite(p.fields.Json()["type"].get<std::string>());
    };
    // With a composite list, a composite row below it and a plain label in the row, the queue is
    // list, row, label and the run order is label, row, list.
    for (PendingComponent& p : pending)
        if (!composite(p)) run(p);
    // Pending is in tree order (a node before its children): backwards, children come first.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
        if (composite(*it)) run(*it);
}

const Template& Prefabs::Panel(std::string_view name) {
    std::string key = "ui/panels/" + std::string(name);
    // Reuses an existing registration, so repeated calls for one name register a single template.
    if (const Template* t = Template::Find(key)) return *t;
    // The key is captured by value because the builder runs after this function has returned.
    return Template::Register(key, [key](GameObject& root) {
        AssetLibrary& lib = Assets::Library();
        const nlohmann::json& json = lib.LoadJson(key);
        try {
            Build(root, json, lib.DisplayFile(key));
        } catch (const ContentError& e) {
            // Logged here with the file and JSON path the error carries, then rethrown so that
            // whoever instantiates the template still sees the failure.
            Log::Error("ui", e.what());
            throw;
        }
    });
}

} // namespace platform::ui
