// Position, rotation and scale of a GameObject, local to its parent, with the parent/child
// links of the scene hierarchy. World values are computed on demand from the parent chain.
#pragma once

#include "platform/math.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;
namespace detail {
struct Lifecycle;
}

class Transform {
public:
    explicit Transform(GameObject* owner) : _gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_gameObject; }

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { _localPosition = p; }
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) { _localRotation = q; }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    // World scale, exact without rotated non-uniform parents.
    Vector3 lossyScale() const;

    Matrix4 localToWorldMatrix() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return _parent; }
    Transform& root();
    std::size_t childCount() const { return _children.size(); }
    Transform* GetChild(std::size_t index) const { return _children.at(index); }
    const std::vector<Transform*>& children() const { return _children; }
    // Direct child by object name, or null.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& other) const;
    std::size_t GetSiblingIndex() const;
    void SetAsLastSibling();

    // keepWorld: the object stays where it is in the world; otherwise its local values are
    // kept under the new parent. A parent in another scene moves the object to that scene.
    // Refused (and logged) when `parent` is this transform or one of its descendants.
    void SetParent(Transform* parent, bool keepWorld = true);

private:
    friend class GameObject;
    friend struct detail::Lifecycle;
    void DetachFromParent();

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
};

} // namespace platform
