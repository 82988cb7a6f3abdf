// GameObject creation, activation and destroy requests.
#include "platform/object.h"

#include "platform/lifecycle.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace platform {
namespace {
// Creates game objects, hands them to their scene, and passes activation changes, new components
// and destroy requests on to detail::Lifecycle. Each Create overload ends in the one taking a
// scene, which stores the owning pointer and returns a raw one. The counter is incremented before
// use, so the first object gets index 1.
std::uint64_t gNextCreationIndex = 0;
}

GameObject::GameObject(Key, std::string name, Scene* scene)
    : _name(std::move(name)), _scene(scene), _creationIndex(++gNextCreationIndex) {}

GameObject::~GameObject() {
    // Components go in reverse order, as they were built up.
    while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(std::string name) {
    Scene* target = SceneManager::BuildingScene();
    if (target == nullptr) target = &SceneManager::EnsureActiveScene();
    return Create(std::move(name), *target);
}

GameObject* GameObject::Create(std::string name, Scene& scene) {
    auto owned = std::make_unique<GameObject>(Key{}, std::move(name), &scene);
    GameObject* raw = owned.get();
    scene._objects.push_back(std::move(owned));
    return raw;
}

GameObject* GameObject::Create(std::string name, Transform& parent) {
    Scene* scene = parent.gameObject().scene();
    GameObject* o = Create(std::move(name), *scene);
    o->transform().SetParent(&parent, false);
    return o;
}

void GameObject::Destroy(GameObject* object) {
    if (object == nullptr || !object->IsAlive()) return;
    detail::Lifecycle::QueueDestroy(*object);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // A root has no parent to hold it back, so it counts as under an active one. The flags are
    // settled before SyncTree runs.
    Transform* parent = _transform.parent();
    detail::Lifecycle::UpdateActiveFlags(*this,
                                         parent ? parent->gameObject().activeInHierarchy() : true);
    detail::Lifecycle::SyncTree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Owner and list entry are set before Lifecycle hears of the component, so its object and
    // siblings are already reachable.
    c._gameObject = this;
    _components.push_back(std::move(component));
    detail::Lifecycle::Attached(c);
}

} // namespace platform
