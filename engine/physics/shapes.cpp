#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {
namespace {

struct Axes {
    Vector2 u, v;
};

Axes AxesOf(float angleDegrees) {
    // Most boxes do not turn: the same axes as the sine and cosine of 0 give, exactly.
    if (angleDegrees == 0) return {{1, 0}, {0, 1}};
    float r = angleDegrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {{c, s}, {-s, c}};
}

// Half the box's extent projected on an axis.
float Radius(const OrientedBox& b, const Axes& axes, Vector2 axis) {
    return b.halfExtents.x * std::fabs(Vector2::Dot(axes.u, axis)) +
           b.halfExtents.y * std::fabs(Vector2::Dot(axes.v, axis));
}

Aabb Expanded(const Aabb& box, Vector2 by) {
    return {{box.min.x - by.x, box.min.y - by.y}, {box.max.x + by.x, box.max.y + by.y}};
}

// The ray's entry into an axis-aligned box, by slabs. Exact: no iteration.
bool RayEnter(Vector2 origin, Vector2 dir, const Aabb& box, float maxT, float& t, Vector2& normal) {
    float tMin = -std::numeric_limits<float>::infinity();
    float tMax = std::numeric_limits<float>::infinity();
    Vector2 n{0, 0};
    const float o[2] = {origin.x, origin.y};
    const float d[2] = {dir.x, dir.y};
    const float lo[2] = {box.min.x, box.min.y};
    const float hi[2] = {box.max.x, box.max.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0) {
            // Sliding along a face does not touch it: strict, as overlaps are.
            if (o[axis] <= lo[axis] || o[axis] >= hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / d[axis];
        float t2 = (hi[axis] - o[axis]) / d[axis];
        float sign = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tMin) {
            tMin = t1;
            n = axis == 0 ? Vector2{sign, 0} : Vector2{0, sign};
        }
        tMax = std::min(tMax, t2);
    }
    if (tMin > tMax || tMax <= 0) return false;
    if (tMin < 0) {
        // Starts inside: a hit at distance 0.
        t = 0;
        normal = {-dir.x, -dir.y};
        return true;
    }
    if (tMin > maxT) return false;
    t = tMin;
    normal = n;
    return true;
}

}  // namespace

bool OrientedBox::axisAligned() const {
    float a = std::fmod(std::fabs(angleDegrees), 90.0f);
    return a < 1e-4f || a > 90.0f - 1e-4f;
}

Vector2 OrientedBox::Reach() const {
    Axes axes = AxesOf(angleDegrees);
    return {Radius(*this, axes, {1, 0}), Radius(*this, axes, {0, 1})};
}

Aabb OrientedBox::Bounds() const {
    Vector2 r = Reach();
    return {center - r, center + r};
}

bool OrientedBox::Contains(Vector2 p) const {
    Axes axes = AxesOf(angleDegrees);
    Vector2 d = p - center;
    return std::fabs(Vector2::Dot(d, axes.u)) <= halfExtents.x &&
           std::fabs(Vector2::Dot(d, axes.v)) <= halfExtents.y;
}

bool Overlap(const OrientedBox& a, const OrientedBox& b) {
    Axes aa = AxesOf(a.angleDegrees), ba = AxesOf(b.angleDegrees);
    Vector2 d = b.center - a.center;
    if (a.angleDegrees == 0 && b.angleDegrees == 0) {
        // Both boxes share their axes: the last two tests would repeat the first two.
        for (Vector2 axis : {aa.u, aa.v}) {
            float gap = std::fabs(Vector2::Dot(d, axis));
            if (gap >= Radius(a, aa, axis) + Radius(b, ba, axis)) return false;
        }
        return true;
    }
    for (Vector2 axis : {aa.u, aa.v, ba.u, ba.v}) {
        float gap = std::fabs(Vector2::Dot(d, axis));
        if (gap >= Radius(a, aa, axis) + Radius(b, ba, axis)) return false;
    }
    return true;
}

bool SweepBox(const OrientedBox& box, Vector2 direction, float maxDistance,
              const OrientedBox& target, float& distance, Vector2& normal) {
    if (box.axisAligned() && target.axisAligned()) {
        // Minkowski sum: the cast box's centre as a ray against the grown target.
        Aabb grown = Expanded(target.Bounds(), box.Bounds().max - box.center);
        return RayEnter(box.center, direction, grown, maxDistance, distance, normal);
    }
    // Turned boxes: bisection on the first overlapping distance, to float precision.
    auto at = [&](float t) {
        OrientedBox moved = box;
        moved.center = box.center + direction * t;
        return moved;
    };
    if (Overlap(at(0), target)) {
        distance = 0;
        normal = -direction;
        return true;
    }
    // Coarse steps find a distance that overlaps; thin boxes need steps finer than they are.
    float step = std::max(1e-3f, std::min(box.halfExtents.x, box.halfExtents.y));
    step = std::min(step, std::min(target.halfExtents.x, target.halfExtents.y));
    step = std::max(step, 1e-3f);
    float lo = 0, hi = -1;
    for (float t = step; t < maxDistance + step; t += step) {
        float clamped = std::min(t, maxDistance);
        if (Overlap(at(clamped), target)) {
            hi = clamped;
            break;
        }
        lo = clamped;
        if (clamped == maxDistance) break;
    }
    if (hi < 0) return false;
    for (int i = 0; i < 40; ++i) {
        float mid = (lo + hi) * 0.5f;
        if (Overlap(at(mid), target)) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    distance = lo;
    normal = -direction;
    return true;
}

}  // namespace engine
