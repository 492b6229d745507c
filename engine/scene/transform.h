// Position, rotation (Euler degrees) and scale of a game object, relative to its parent.
// The local, world and drawn world matrices are kept and made again only after a change:
// a change marks the transform and everything under it, so a read of an unchanged chain
// is a copy, and no sine or cosine is taken unless a rotation or scale changed.
#pragma once

#include <cstdint>

#include "engine/base/matrix.h"
#include "engine/base/vector.h"

namespace engine {

class GameObject;

// Told of every change of a transform's local position, so that what follows an object's
// movement (step interpolation) can leave it alone while it keeps still.
class MoveListener {
  public:
    virtual void LocalPositionSet() = 0;

  protected:
    ~MoveListener() = default;
};

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vector3 localPosition() const { return localPosition_; }
    Vector3 localEulerAngles() const { return localEuler_; }
    Vector3 localScale() const { return localScale_; }
    // Moving the object forgets its drawn position: it is drawn where it is.
    void set_localPosition(Vector3 p);
    void set_localEulerAngles(Vector3 e);
    void set_localScale(Vector3 s);

    // World space, through the parent chain.
    Vector3 position() const { return LocalToWorld().Translation(); }
    void set_position(Vector3 world);
    // Sum of the Euler angles down the chain: exact for the game's rotations about z.
    Vector3 eulerAngles() const;
    void set_eulerAngles(Vector3 world);
    // The product of the scales down the chain (exact without rotations between them).
    Vector3 lossyScale() const;

    Matrix4x4 LocalMatrix() const;
    // A clean read is a flag test here; the making is out of line.
    const Matrix4x4& LocalToWorld() const {
        if (stale_ & kWorld) MakeWorld();
        return world_;
    }
    const Matrix4x4& WorldToLocal() const;
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const {
        return WorldToLocal().MultiplyPoint(world);
    }

    // Where the picture shows the object this frame: set by step interpolation between two
    // physics states; until then, and after any move, its position.
    Vector3 drawnLocalPosition() const {
        return hasDrawnPosition_ ? drawnLocalPosition_ : localPosition_;
    }
    void set_drawnLocalPosition(Vector3 p);
    void ForgetDrawnPosition();
    // The world matrix renderers draw with: drawn positions down the parent chain.
    const Matrix4x4& DrawnLocalToWorld() const;
    Vector3 drawnPosition() const { return DrawnLocalToWorld().Translation(); }

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    // One listener at a time; null for none.
    MoveListener* moveListener() const { return moveListener_; }
    void set_moveListener(MoveListener* listener) { moveListener_ = listener; }

    // A number that changes whenever the world matrix, eulerAngles or lossyScale may have
    // changed, never the same for two makings of any two transforms: what is worked out from
    // them can be kept until it changes. Brings the world matrix up to date.
    uint64_t worldVersion() const {
        LocalToWorld();
        return worldVersion_;
    }
    // The same for eulerAngles and lossyScale alone: unchanged while the chain only moves.
    uint64_t shapeVersion() const {
        LocalToWorld();
        return shapeVersion_;
    }

  private:
    friend class GameObject;
    friend class Scene;

    // What a change leaves stale, here and in every descendant.
    enum Stale : uint8_t {
        kRotationScale = 1,  // this transform's own only
        kWorld = 2,
        kInverse = 4,
        kDrawn = 8,
        kShape = 16,  // a rotation, scale or parent up the chain; marked with kWorld
    };
    static constexpr uint8_t kAllWorld = kWorld | kInverse | kDrawn;
    // Marks this transform and its subtree. A transform with the flags set has them set in
    // every descendant already (a clean one was made from clean parents), so it stops there.
    void MarkStale(uint8_t flags);
    // The parent changed: the world seen through it is new.
    void ParentChanged() { MarkStale(kAllWorld | kShape); }
    const Matrix4x4& RotationScale() const;
    void MakeWorld() const;

    GameObject* owner_;
    MoveListener* moveListener_ = nullptr;
    Vector3 localPosition_{0, 0, 0};
    Vector3 localEuler_{0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Vector3 drawnLocalPosition_{0, 0, 0};
    bool hasDrawnPosition_ = false;
    mutable uint8_t stale_ = kRotationScale | kAllWorld | kShape;
    mutable uint64_t worldVersion_ = 0;
    mutable uint64_t shapeVersion_ = 0;
    // The world matrix has no rotation nor scale (made with it).
    mutable bool worldUnturned_ = false;
    // Rotation times scale, no translation.
    mutable Matrix4x4 rotationScale_;
    mutable Matrix4x4 world_;
    mutable Matrix4x4 inverse_;
    mutable Matrix4x4 drawn_;
};

}  // namespace engine
