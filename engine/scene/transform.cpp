#include "engine/scene/transform.h"

#include "engine/scene/game_object.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Matrix4x4 Transform::LocalToWorld() const {
    Matrix4x4 local = LocalMatrix();
    const Transform* p = parent();
    return p ? p->LocalToWorld() * local : local;
}

Matrix4x4 Transform::DrawnLocalToWorld() const {
    Matrix4x4 local = Matrix4x4::TRS(drawnLocalPosition(), localEuler_, localScale_);
    const Transform* p = parent();
    return p ? p->DrawnLocalToWorld() * local : local;
}

void Transform::set_position(Vector3 world) {
    const Transform* p = parent();
    set_localPosition(p ? p->LocalToWorld().Inverse().MultiplyPoint(world) : world);
}

Vector3 Transform::eulerAngles() const {
    const Transform* p = parent();
    return p ? p->eulerAngles() + localEuler_ : localEuler_;
}

void Transform::set_eulerAngles(Vector3 world) {
    const Transform* p = parent();
    localEuler_ = p ? world - p->eulerAngles() : world;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale_;
    Vector3 s = p->lossyScale();
    return {s.x * localScale_.x, s.y * localScale_.y, s.z * localScale_.z};
}

}  // namespace engine
