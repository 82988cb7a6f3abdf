// Templates: named, registered builders of an object tree (what content calls a prefab), and
// Instantiate, which builds a fresh copy. Templates compare by identity: two templates are the
// same only if they are the same registered object.
#pragma once

#include "platform/math.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class GameObject;
class Transform;

class Template {
public:
    // Fills the root object (already named after the template) with components and children.
    using Builder = std::function<void(GameObject& root)>;

    Template(std::string name, Builder builder)
        : _name(std::move(name)), _builder(std::move(builder)) {}
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    // Registers a template for the program's lifetime. A second registration of a name is
    // refused (logged) and the first template is returned.
    static const Template& Register(std::string name, Builder builder);
    static const Template* Find(std::string_view name);

    const std::string& name() const { return _name; }
    const Builder& builder() const { return _builder; }

    bool operator==(const Template& other) const { return this == &other; }

private:
    std::string _name;
    Builder _builder;
};

// A new copy, placed where the template's builder puts it, at the root of the scene being built
// or of the active scene. Awake/OnEnable run once the whole tree is built.
GameObject* Instantiate(const Template& original);
// As a child of `parent` (null: a root), keeping the template's local placement.
GameObject* Instantiate(const Template& original, Transform* parent);
// As a child of `parent` (null: a root), at world `position`.
GameObject* Instantiate(const Template& original, Transform* parent, Vector3 position);

} // namespace platform
