/*
 * Serves a transform's matrices from caches and makes one again only when its stale bit is set.
 * The setters store a local value and send the matching bits down the children through MarkStale.
 * A read brings the parent's matrix up to date first, builds its own from it and then clears its
 * own bit. The world, inverse and drawn matrices have separate bits, so each is paid for only when
 * someone asks for it.
 */
#include "engine/scene/transform.h"

#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Shared by every transform, so that a version kept from one never matches another's.
uint64_t lastWorldVersion = 0;

// No rotation nor scale: the top left 3 x 3 is exactly the identity.
bool IsIdentity3(const Matrix4x4& m) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (m.m[i][j] != (i == j ? 1.0f : 0.0f)) return false;
        }
    }
    return true;
}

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
    uint8_t tree = flags & (kAllWorld | kShape);
    // Tested before the new bits go in; afterwards the test would succeed every time and no child
    // would be marked. This transform's own kRotationScale is still recorded when the walk stops
    // early.
    bool subtreeStale = (stale_ & tree) == tree;
    stale_ |= flags;
    if (subtreeStale) return;
    for (const auto& child : owner_->children_) child->transform_.MarkStale(tree);
}

void Transform::set_localPosition(Vector3 p) {
    localPosition_ = p;
    hasDrawnPosition_ = false;
    // Leaves kShape out, so shapeVersion holds still while an object only moves.
    MarkStale(kAllWorld);
    // Comes last, so a listener that reads the transform back finds the new position and no matrix
    // passing as fresh.
    if (moveListener_) moveListener_->LocalPositionSet();
}

void Transform::set_localEulerAngles(Vector3 e) {
    localEuler_ = e;
    MarkStale(kRotationScale | kAllWorld | kShape);
}

void Transform::set_localScale(Vector3 s) {
    localScale_ = s;
    MarkStale(kRotationScale | kAllWorld | kShape);
}

void Transform::set_drawnLocalPosition(Vector3 p) {
    // Objects at rest are given the same place every frame: nothing goes stale then.
    if (hasDrawnPosition_ && drawnLocalPosition_ == p) return;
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

// The parent's LocalToWorld runs before its worldUnturned_ is read, because that flag is only as
// recent as the parent's last making.
void Transform::MakeWorld() const {
    const Transform* p = parent();
    const Matrix4x4& rotationScale = RotationScale();
    if (!p) {
        world_ = LocalMatrix();
    } else if (const Matrix4x4& above = p->LocalToWorld(); p->worldUnturned_) {
        // Under a chain that only moves: the product adds the parent's translation.
        world_ = WithTranslation(rotationScale, localPosition_);
        // A parent at (10, 0, 0) and a local position of (2, 3, 0) give (12, 3, 0), without a
        // matrix product.
        for (int i = 0; i < 3; ++i) world_.m[i][3] += above.m[i][3];
    } else {
        world_ = above * LocalMatrix();
    }
    worldUnturned_ = (!p || p->worldUnturned_) && IsIdentity3(rotationScale);
    worldVersion_ = ++lastWorldVersion;
    // Must read kShape before the next line clears it. A plain move gets a new world version but
    // keeps the old shape version.
    if (stale_ & kShape) shapeVersion_ = worldVersion_;
    stale_ &= ~(kWorld | kShape);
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
        // Only the position has a drawn variant; rotation and scale are the current ones.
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
    // With parents adding up to 30 degrees, a world angle of 90 is stored as a local 60.
    set_localEulerAngles(p ? world - p->eulerAngles() : world);
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale_;
    Vector3 s = p->lossyScale();
    return {s.x * localScale_.x, s.y * localScale_.y, s.z * localScale_.z};
}

}  // namespace engine
