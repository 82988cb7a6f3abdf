// UI prefabs: node trees authored as JSON (content/ui/panels/<Name>.json). Each node has a name,
// an optional rectangle, the toolkit's primitives (canvas, image, text, button, group, layout)
// and game components by type name with their fields. Game component types register a factory
// by name; their object references are node paths relative to the prefab root, resolved once
// the whole tree exists. Every fault names the file and the JSON path.
#pragma once

#include "platform/content_json.h"
#include "platform/math.h"
#include "platform/object.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Template;
} // namespace platform

namespace platform::ui {

class PrefabContext {
public:
    PrefabContext(GameObject& root, std::string file) : _root(root), _file(std::move(file)) {}

    GameObject& root() const { return _root; }
    const std::string& file() const { return _file; }
    // A node by path below the root ("TopBar/Gear"); "" or "." is the root itself.
    GameObject* Find(std::string_view path) const;
    // The node at the string field `key`, required to exist; null when the field is absent.
    GameObject* Node(const ContentReader& fields, std::string_view key) const;
    template <class T>
    T* Component(const ContentReader& fields, std::string_view key) const;
    // The nodes of a list of node paths at `key`, each required to exist; empty when absent.
    std::vector<GameObject*> Nodes(const ContentReader& fields, std::string_view key) const;
    // The components of such a list; every node must carry one.
    template <class T>
    std::vector<T*> Components(const ContentReader& fields, std::string_view key) const;

private:
    GameObject& _root;
    std::string _file;
};

// Adds one game component to `node` and reads its fields (Done() is called afterwards).
using PrefabComponentFactory =
    std::function<void(GameObject& node, const ContentReader& fields, const PrefabContext& ctx)>;

class PrefabComponents {
public:
    // A later registration of a name replaces the factory.
    static void Register(std::string type, PrefabComponentFactory factory);
    // A component that holds components of nodes below it (a list's rows, a map's cards): its
    // factory runs after every plain one of the prefab, deepest node first, so the components
    // it refers to exist by then.
    static void RegisterComposite(std::string type, PrefabComponentFactory factory);
    static bool IsComposite(std::string_view type);
    static const PrefabComponentFactory* Find(std::string_view type);
};

// The pieces most component types' registrations share.
// A component type with no authored fields: its factory only adds T.
template <class T>
void RegisterPlain(std::string type);
// The component or node at an optional field: null when the field is absent or null, which
// Node/Component would refuse; the key counts as read either way.
template <class T>
T* OptionalComponent(const ContentReader& fields, std::string_view key, const PrefabContext& ctx);
GameObject* OptionalNode(const ContentReader& fields, std::string_view key,
                         const PrefabContext& ctx);

class Prefabs {
public:
    // Builds the node tree of `json` into `root` (which takes the root node's name). Throws
    // ContentError on any fault.
    static void Build(GameObject& root, const nlohmann::json& json, const std::string& file);
    // The template of "ui/panels/<name>" (registered on first use as "ui/panels/<name>"); the
    // asset is read when the template is instantiated.
    static const Template& Panel(std::string_view name);
};

template <class T>
T* PrefabContext::Component(const ContentReader& fields, std::string_view key) const {
    GameObject* o = Node(fields, key);
    if (o == nullptr) return nullptr;
    T* c = o->template GetComponent<T>();
    if (c == nullptr) fields.Child(key).Fail("node has no component of the needed type");
    return c;
}

template <class T>
std::vector<T*> PrefabContext::Components(const ContentReader& fields, std::string_view key) const {
    const std::vector<GameObject*> nodes = Nodes(fields, key);
    std::vector<T*> out;
    out.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        T* c = nodes[i]->template GetComponent<T>();
        if (c == nullptr)
            fields.Child(key).Element(i).Fail("node has no component of the needed type");
        out.push_back(c);
    }
    return out;
}

template <class T>
void RegisterPlain(std::string type) {
    PrefabComponents::Register(std::move(type),
                               [](GameObject& node, const ContentReader&, const PrefabContext&) {
                                   node.AddComponent<T>();
                               });
}

template <class T>
T* OptionalComponent(const ContentReader& fields, std::string_view key, const PrefabContext& ctx) {
    fields.Consume(key);
    if (!fields.HasValue(key)) return nullptr;
    return ctx.Component<T>(fields, key);
}

inline GameObject* OptionalNode(const ContentReader& fields, std::string_view key,
                                const PrefabContext& ctx) {
    fields.Consume(key);
    if (!fields.HasValue(key)) return nullptr;
    return ctx.Node(fields, key);
}

} // namespace platform::ui
