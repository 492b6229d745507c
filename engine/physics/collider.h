// Colliders: a box on an object, or one collider for a whole grid of tile cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/base/vector.h"
#include "engine/physics/shapes.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
  public:
    // Each starts a cache line: what the step reads of every awake collider (the fields
    // up to swept_) then lies on one line, the box's size on the next.
    static void* operator new(size_t bytes) {
        return ::operator new (bytes, std::align_val_t{kLine});
    }
    static void operator delete(void* at) { ::operator delete (at, std::align_val_t{kLine}); }

    Collider() { FollowActivity(); }
    Collider(const Collider& o)
        : Component(o),
          offset(o.offset),
          isTrigger(o.isTrigger),
          enabled(o.enabled),
          grid_(o.grid_) {
        FollowActivity();
    }
    ~Collider() override;

    Vector2 offset{0, 0};
    bool isTrigger = false;
    bool enabled = true;

    // Enabled, on an active object, not being destroyed.
    bool Live() const { return enabled && !destroyRequested() && gameObject().activeInHierarchy(); }
    virtual Aabb WorldBounds() const = 0;
    virtual bool ContainsPoint(Vector2 p) const = 0;
    virtual bool Overlaps(const OrientedBox& box) const = 0;
    // The first contact of a box moving along direction, within maxDistance.
    virtual bool Sweep(const OrientedBox& box, Vector2 direction, float maxDistance,
                       float& distance, Vector2& normal) const = 0;
    // A plain read: the step asks it of every live collider.
    bool isGrid() const { return grid_; }

    uint32_t id() const { return id_; }

  protected:
    struct Grid {};
    explicit Collider(Grid) : Collider() { grid_ = true; }
    void OnAttach() override;
    void OnDetach() override;
    void OnActivityChanged() override;

  private:
    friend class PhysicsWorld;
    static constexpr size_t kLine = 64;
    // The activity changes of the object and its parents, summed.
    uint64_t ActivityStamp() const;

    // On the world's list of colliders on active objects.
    bool awake_ = false;
    // On the world's list of colliders to sweep.
    bool swept_ = false;
    // Its object or a parent was switched or moved since the world last read its stamp.
    bool activityTouched_ = false;
    bool grid_ = false;
    uint32_t id_ = 0;
    PhysicsWorld* world_ = nullptr;
    // The stamp the world saw at the last step in which the collider was live.
    uint64_t seenActivity_ = 0;
};

class BoxCollider final : public Collider {
  public:
    BoxCollider() = default;
    // A copy works out its own box: the original's belongs to another transform.
    BoxCollider(const BoxCollider& o) : Collider(o), size(o.size) {}

    Vector2 size{1, 1};

    // The box in the world: offset and size through the object's transform. Kept until the
    // transform, the offset or the size changes.
    const OrientedBox& WorldBox() const;
    Aabb WorldBounds() const override;
    bool ContainsPoint(Vector2 p) const override { return WorldBox().Contains(p); }
    bool Overlaps(const OrientedBox& box) const override { return Overlap(WorldBox(), box); }
    bool Sweep(const OrientedBox& box, Vector2 direction, float maxDistance, float& distance,
               Vector2& normal) const override {
        return SweepBox(box, direction, maxDistance, WorldBox(), distance, normal);
    }

  private:
    const PlacedBox& Refresh() const;

    mutable PlacedBox kept_;
};

// Solid cells of a grid, one world unit each; cell (0, 0) has its lower-left corner at the
// object's position plus the offset. The grid does not turn or scale with its object.
class TileGridCollider final : public Collider {
  public:
    TileGridCollider() : Collider(Grid{}) {}
    void Resize(int width, int height);
    void SetSolid(int x, int y, bool solid);
    bool IsSolid(int x, int y) const;
    int width() const { return width_; }
    int height() const { return height_; }

    Aabb WorldBounds() const override;
    bool ContainsPoint(Vector2 p) const override;
    bool Overlaps(const OrientedBox& box) const override;
    bool Sweep(const OrientedBox& box, Vector2 direction, float maxDistance, float& distance,
               Vector2& normal) const override;

  private:
    friend class PhysicsWorld;
    // Overlaps, with the grid's lower-left corner and the box's bounds already at hand.
    bool OverlapsAt(Vector2 origin, const OrientedBox& box, const Aabb& bounds) const;
    // Around the solid cells, with a cell to spare; false when no cell is solid.
    bool SolidSpan(Vector2 origin, Aabb& span) const;
    Vector2 Origin() const;
    // The cells a world box touches, clamped to the grid; false when it misses the grid.
    bool CellRange(const Aabb& box, Vector2 origin, int& x0, int& y0, int& x1, int& y1) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> solid_;
    // The solid cells' extent, in cells; x1 < 0 when none is solid.
    struct Span {
        int x0, y0, x1, y1;
    };
    mutable Span span_{0, 0, -1, -1};
    mutable bool solidSpanStale_ = false;
};

}  // namespace engine
