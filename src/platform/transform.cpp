// World-space maths and re-parenting of transforms.
#include "platform/transform.h"

#include "platform/lifecycle.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

// Scale applies first, then rotation, then translation: with scale 2 and position (5, 0, 0), the
// local point (1, 0, 0) lands at (7, 0, 0). Nothing is cached, so each call climbs to the root.
Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 local = glm::translate(Matrix4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                    glm::scale(Matrix4(1.0f), _localScale);
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

// Needs a non-zero scale on every axis here and in all ancestors, or the matrix has no inverse.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(world, 1.0f));
}

// _localPosition is a point in the parent's space, so this object's own rotation and scale play no
// part.
Vector3 Transform::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world) {
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

// Solves parent * local = world for local: under a parent turned 90 degrees about y, a requested
// 120 about y is stored as 30.
void Transform::SetRotation(Quaternion world) {
    _localRotation = _parent ? glm::inverse(_parent->rotation()) * world : world;
}

Vector3 Transform::lossyScale() const {
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

// Among children with the same name, the first in sibling order wins.
Transform* Transform::Find(std::string_view name) const {
    for (Transform* c : _children) {
        if (c->gameObject().name() == name) return c;
    }
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself; SetParent relies on that
// to refuse itself as parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &other) return true;
    }
    return false;
}

std::size_t Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<std::size_t>(it - _parent->_children.begin());
}

void Transform::SetAsLastSibling() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    // Moves this one to the end and keeps the order of the rest: for B in A B C the result is A C
    // B.
    if (it != siblings.end()) std::rotate(it, it + 1, siblings.end());
}

// Touches only the links. Local values stay, so the world position may jump unless the caller
// restores it, as SetParent does.
void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it != siblings.end()) siblings.erase(it);
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == _parent) return;
    // A cycle would make every walk up the parent chain endless.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Errorf("engine", "'{}' cannot become a child of itself or of its descendant '{}'",
                    _gameObject->name(), parent->_gameObject->name());
        return;
    }
    // World values come from the parent chain, so they are taken while the old parent is still
    // linked.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);

    if (keepWorld) {
        // The setters convert through _parent, so they must run after the new link is made.
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides the new parent's scale out per axis: world scale 6 under a parent of scale 3
        // stores 2. The parent's scale must not be zero.
        _localScale = parent ? worldScale / parent->lossyScale() : worldScale;
    }

    // With a null parent the object stays in its current scene.
    if (parent && parent->_gameObject->scene() != _gameObject->scene()) {
        detail::Lifecycle::MoveToScene(*_gameObject, *parent->_gameObject->scene());
    }

    const bool parentActive = parent ? parent->_gameObject->activeInHierarchy() : true;
    // Work is needed only if the effective state changes, as when an active object moves under an
    // inactive parent. A root counts as having an active parent, so its own flag decides.
    if ((parentActive && _gameObject->activeSelf()) != _gameObject->activeInHierarchy()) {
        detail::Lifecycle::UpdateActiveFlags(*_gameObject, parentActive);
        detail::Lifecycle::SyncTree(*_gameObject);
    }
}

} // namespace platform
