// UI prefabs: node trees authored as JSON (content/ui/panels/<Name>.json). Each node has a name,
// an optional rectangle, the toolkit's primitives (canvas, image, text, button, group, layout)
// and game components by type name with their fields. Game component types register a factory
// by name; their object references are node paths relative to the prefab root, resolved once
// the whole tree exists. Every fault names the file and the JSON path.
#pragma once

#include "platform/content_json.h"
#include "platform/object.h"

#include <functional>
#include <string>
#include <string_view>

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

} // namespace platform::ui
