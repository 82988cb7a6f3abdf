// Name-path lookup of scene objects.
#include "core/SceneObjectPath.h"

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/transform.h"

// Resolves a slash-separated path step by step: the first segment picks a root and each later one
// goes through Transform::Find on the object reached so far. The first matching root is final, so
// a later root of the same name is not tried when a child is missing. Any miss gives null.
platform::GameObject* FindObjectByPath(platform::Scene& scene, std::string_view path) {
    if (path.empty()) return nullptr;
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    platform::GameObject* current = nullptr;
    for (platform::GameObject* root : scene.GetRootGameObjects()) {
        if (!root->IsDestroyRequested() && root->name() == first) {
            current = root;
            break;
        }
    }
    while (current != nullptr && slash != std::string_view::npos) {
        std::size_t start = slash + 1;
        slash = path.find('/', start);
        std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        platform::Transform* child = current->transform().Find(part);
        current = child != nullptr ? &child->gameObject() : nullptr;
    }
    return current;
}
