#include "engine/scene/transform.h"

#include "engine/scene/game_object.h"

namespace engine {
namespace {

Matrix4x4 WithTranslation(const Matrix4x4& rotationScale, Vector3 t) {
    Matrix4x4 m = rotationScale;
    m.m[0][3] = t.x;
    m.m[1][3] = t.y;
    m.m[2][3] = t.z;
    return m;
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::MarkStale(uint8_t flags) {
    uint8_t tree = flags & kAllWorld;
    bool subtreeStale = (stale_ & tree) == tree;
    stale_ |= flags;
    if (subtreeStale) return;
    for (const auto& child : owner_->children_) child->transform_.MarkStale(tree);
}

void Transform::set_localPosition(Vector3 p) {
    localPosition_ = p;
    hasDrawnPosition_ = false;
    MarkStale(kAllWorld);
}

void Transform::set_localEulerAngles(Vector3 e) {
    localEuler_ = e;
    MarkStale(kRotationScale | kAllWorld);
}

void Transform::set_localScale(Vector3 s) {
    localScale_ = s;
    MarkStale(kRotationScale | kAllWorld);
}

void Transform::set_drawnLocalPosition(Vector3 p) {
    drawnLocalPosition_ = p;
    hasDrawnPosition_ = true;
    MarkStale(kDrawn);
}

void Transform::ForgetDrawnPosition() {
    if (!hasDrawnPosition_) return;
    hasDrawnPosition_ = false;
    MarkStale(kDrawn);
}

const Matrix4x4& Transform::RotationScale() const {
    if (stale_ & kRotationScale) {
        rotationScale_ = Matrix4x4::TRS({0, 0, 0}, localEuler_, localScale_);
        stale_ &= ~kRotationScale;
    }
    return rotationScale_;
}

Matrix4x4 Transform::LocalMatrix() const {
    return WithTranslation(RotationScale(), localPosition_);
}

const Matrix4x4& Transform::LocalToWorld() const {
    if (stale_ & kWorld) {
        const Transform* p = parent();
        world_ = p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
        stale_ &= ~kWorld;
    }
    return world_;
}

const Matrix4x4& Transform::WorldToLocal() const {
    if (stale_ & kInverse) {
        inverse_ = LocalToWorld().Inverse();
        stale_ &= ~kInverse;
    }
    return inverse_;
}

const Matrix4x4& Transform::DrawnLocalToWorld() const {
    if (stale_ & kDrawn) {
        Matrix4x4 local = WithTranslation(RotationScale(), drawnLocalPosition());
        const Transform* p = parent();
        drawn_ = p ? p->DrawnLocalToWorld() * local : local;
        stale_ &= ~kDrawn;
    }
    return drawn_;
}

void Transform::set_position(Vector3 world) {
    const Transform* p = parent();
    set_localPosition(p ? p->WorldToLocal().MultiplyPoint(world) : world);
}

Vector3 Transform::eulerAngles() const {
    const Transform* p = parent();
    return p ? p->eulerAngles() + localEuler_ : localEuler_;
}

void Transform::set_eulerAngles(Vector3 world) {
    const Transform* p = parent();
    set_localEulerAngles(p ? world - p->eulerAngles() : world);
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale_;
    Vector3 s = p->lossyScale();
    return {s.x * localScale_.x, s.y * localScale_.y, s.z * localScale_.z};
}

}  // namespace engine
