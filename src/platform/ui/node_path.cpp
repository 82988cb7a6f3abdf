// Name-path lookup across loaded scenes.
#include "platform/ui/node_path.h"

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

// Finds objects by slash-separated names and reads a node's screen rectangle. The first name is
// matched against the root objects of loaded scenes, in scene order, and each further name against
// the children of the object found so far. If the descent fails under one root, the search goes
// on, so a later root with the same name can still match.
GameObject* FindNodeByPath(std::string_view path) {
    if (path.empty()) return nullptr;
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (std::size_t i = 0; i < SceneManager::sceneCount(); ++i) {
        Scene* scene = SceneManager::GetSceneAt(i);
        if (scene == nullptr || !scene->isLoaded()) continue;
        for (const auto& owned : scene->objects()) {
            GameObject* o = owned.get();
            if (o == nullptr || o->transform().parent() != nullptr || o->IsDestroyRequested() ||
                o->name() != first)
                continue;
            GameObject* current = o;
            std::size_t at = slash;
            // Here `at` is the slash before the next name. For "A/B" it is 1, the part is "B", and
            // the next search finds no slash, which ends the loop. A path without a slash returns
            // the root itself.
            while (current != nullptr && at != std::string_view::npos) {
                std::size_t start = at + 1;
                at = path.find('/', start);
                std::string_view part = path.substr(
                    start, at == std::string_view::npos ? std::string_view::npos : at - start);
                Transform* child = current->transform().Find(part);
                current = child != nullptr ? &child->gameObject() : nullptr;
            }
            if (current != nullptr) return current;
        }
    }
    return nullptr;
}

std::optional<Rect> NodeScreenRect(const GameObject& node) {
    const auto* rt = node.GetComponent<RectTransform>();
    if (rt == nullptr) return std::nullopt;
    return rt->ScreenRect();
}

} // namespace platform::ui
