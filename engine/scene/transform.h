// Position, rotation (Euler degrees) and scale of a game object, relative to its parent.
#pragma once

#include "engine/base/matrix.h"
#include "engine/base/vector.h"

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vector3 localPosition() const { return localPosition_; }
    Vector3 localEulerAngles() const { return localEuler_; }
    Vector3 localScale() const { return localScale_; }
    // Moving the object forgets its drawn position: it is drawn where it is.
    void set_localPosition(Vector3 p) {
        localPosition_ = p;
        hasDrawnPosition_ = false;
    }
    void set_localEulerAngles(Vector3 e) { localEuler_ = e; }
    void set_localScale(Vector3 s) { localScale_ = s; }

    // World space, through the parent chain.
    Vector3 position() const { return LocalToWorld().Translation(); }
    void set_position(Vector3 world);
    // Sum of the Euler angles down the chain: exact for the game's rotations about z.
    Vector3 eulerAngles() const;
    void set_eulerAngles(Vector3 world);
    // The product of the scales down the chain (exact without rotations between them).
    Vector3 lossyScale() const;

    Matrix4x4 LocalMatrix() const {
        return Matrix4x4::TRS(localPosition_, localEuler_, localScale_);
    }
    Matrix4x4 LocalToWorld() const;
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const {
        return LocalToWorld().Inverse().MultiplyPoint(world);
    }

    // Where the picture shows the object this frame: set by step interpolation between two
    // physics states; until then, and after any move, its position.
    Vector3 drawnLocalPosition() const {
        return hasDrawnPosition_ ? drawnLocalPosition_ : localPosition_;
    }
    void set_drawnLocalPosition(Vector3 p) {
        drawnLocalPosition_ = p;
        hasDrawnPosition_ = true;
    }
    void ForgetDrawnPosition() { hasDrawnPosition_ = false; }
    // The world matrix renderers draw with: drawn positions down the parent chain.
    Matrix4x4 DrawnLocalToWorld() const;
    Vector3 drawnPosition() const { return DrawnLocalToWorld().Translation(); }

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

  private:
    friend class GameObject;
    GameObject* owner_;
    Vector3 localPosition_{0, 0, 0};
    Vector3 localEuler_{0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Vector3 drawnLocalPosition_{0, 0, 0};
    bool hasDrawnPosition_ = false;
};

}  // namespace engine
