// GameObject: a named node of a scene with a Transform, an ordered list of components and an
// active flag. Objects are owned by their scene; Destroy takes effect at the end of the frame.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class Scene;

class GameObject : public Object {
    struct Key {};

public:
    // In the scene being built (inside a scene builder or template), else the active scene.
    static GameObject* Create(std::string name);
    static GameObject* Create(std::string name, Scene& scene);
    // As a child of `parent` at local zero, in the parent's scene.
    static GameObject* Create(std::string name, Transform& parent);

    // Marks the object (and its children) for destruction at the end of the frame.
    static void Destroy(GameObject* object);

    GameObject(Key, std::string name, Scene* scene);
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Scene* scene() const { return _scene; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    bool IsDestroyRequested() const { return _destroyRequested; }
    // Creation serial: iteration order within a scene.
    std::uint64_t CreationIndex() const { return _creationIndex; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        raw->_hooks = detail::HookMaskOf<T>();
        Attach(std::move(owned));
        return raw;
    }

    // First component of type T (or derived from it), skipping ones being destroyed.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (c->_destroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components) {
            if (c->_destroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }

    // This object and its descendants, depth first in child order. Inactive objects are skipped
    // unless includeInactive (this object itself is always searched, as callers expect).
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(*this, includeInactive, true, out);
        return out;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend struct detail::Lifecycle;
    friend class Transform;
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);

    template <class T>
    static void CollectInChildren(const GameObject& o, bool includeInactive, bool self,
                                  std::vector<T*>& out) {
        if (!self && !includeInactive && !o._activeInHierarchy) return;
        for (const auto& c : o._components) {
            if (c->_destroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (Transform* child : o._transform.children()) {
            CollectInChildren<T>(child->gameObject(), includeInactive, false, out);
        }
    }

    std::string _name;
    Scene* _scene;
    Transform _transform{this};
    std::vector<std::unique_ptr<Component>> _components;
    std::uint64_t _creationIndex = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
};

// Same as GameObject::Destroy.
inline void Destroy(GameObject* object) {
    GameObject::Destroy(object);
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

} // namespace platform
