// The template registry and Instantiate.
#include "platform/object_template.h"

#include "platform/lifecycle.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"

#include <map>
#include <memory>
#include <optional>

namespace platform {
namespace {

// Keeps templates by name and builds fresh object trees from them. Register and Find share this
// map; the Instantiate overloads go through Build, which creates a root, runs the template's
// builder on it, then parents and positions it. Entries are never erased and each template sits
// behind its own pointer, so references handed out stay valid as the map grows.
std::map<std::string, std::unique_ptr<Template>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> registry;
    return registry;
}

GameObject* Build(const Template& original, Transform* parent, std::optional<Vector3> position) {
    // Must be paired with EndBuild. The catch below absorbs what the builder throws, so EndBuild
    // is reached then too.
    detail::Lifecycle::BeginBuild();
    GameObject* root = nullptr;
    try {
        root = parent ? GameObject::Create(original.name(), *parent->gameObject().scene())
                      : GameObject::Create(original.name());
        if (original.builder()) original.builder()(*root);
        if (parent) root->transform().SetParent(parent, false);
        // Set after parenting, because SetParent with false would reread it as a local position.
        // Under an unrotated, unscaled parent at x = 10, asking for x = 12 leaves local x = 2.
        if (position) root->transform().SetPosition(*position);
    } catch (...) {
        Log::Errorf("engine", "building template '{}' failed", original.name());
        detail::Lifecycle::ReportException(nullptr, "template builder", std::current_exception());
    }
    detail::Lifecycle::EndBuild();
    return root;
}

} // namespace

const Template& Template::Register(std::string name, Builder builder) {
    auto& registry = Registry();
    auto it = registry.find(name);
    if (it != registry.end()) {
        Log::Errorf("engine", "template '{}' is already registered; keeping the first", name);
        return *it->second;
    }
    auto owned = std::make_unique<Template>(name, std::move(builder));
    const Template& ref = *owned;
    registry.emplace(std::move(name), std::move(owned));
    return ref;
}

const Template* Template::Find(std::string_view name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second.get();
}

GameObject* Instantiate(const Template& original) {
    return Build(original, nullptr, std::nullopt);
}

GameObject* Instantiate(const Template& original, Transform* parent) {
    return Build(original, parent, std::nullopt);
}

GameObject* Instantiate(const Template& original, Transform* parent, Vector3 position) {
    return Build(original, parent, position);
}

} // namespace platform
