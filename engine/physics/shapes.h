// Geometry of the physics module: axis-aligned and oriented boxes, and their tests.
#pragma once

#include <cstdint>

#include "engine/base/vector.h"

namespace engine {

class Transform;

struct Aabb {
    Vector2 min, max;
    bool Overlaps(const Aabb& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// A box turned by angleDegrees about its centre.
struct OrientedBox {
    Vector2 center;
    Vector2 halfExtents;
    float angleDegrees = 0;

    bool axisAligned() const;
    // Half the size of the bounds: how far the box reaches from its centre along x and y.
    Vector2 Reach() const;
    Aabb Bounds() const;
    bool Contains(Vector2 p) const;
};

// Strict overlap (touching edges do not count), by separating axes.
bool Overlap(const OrientedBox& a, const OrientedBox& b);

// How far box can move along the unit direction, from 0 up to maxDistance, before it first
// touches target; false when it never does within maxDistance.
bool SweepBox(const OrientedBox& box, Vector2 direction, float maxDistance,
              const OrientedBox& target, float& distance, Vector2& normal);

// Where a box of an object lies in the world, kept until its transform, offset or size
// changes: the box collider keeps one for its queries, the physics world one for each collider
// it sweeps (beside the others, so a step does not read the collider's own).
struct PlacedBox {
    uint64_t worldVersion = 0;  // 0: nothing worked out yet
    uint64_t shapeVersion = 0;
    Vector2 offset, size;
    OrientedBox box;
    Aabb bounds;
    // Half the bounds' size: it changes only with the box's size, scale or angle.
    Vector2 reach;

    void Update(const Transform& transform, Vector2 offset, Vector2 size);
};

}  // namespace engine
