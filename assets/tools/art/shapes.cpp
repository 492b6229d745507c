// Exact or near-exact distances for the few primitives the sprites are built from.
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace art::shapes {
namespace {

// Builds shapes as closures that map a point to a signed distance: negative inside the outline,
// positive outside. Primitives capture their geometry by value and the combinators wrap other
// shapes, so a sprite's outline is a tree of closures evaluated anew at every query. Capsule and
// Stroke come down to Tapered, which rests on the segment distance here, and Box on RoundedBox.
// Combining by min and max keeps the sign right, though the size may fall short of the true
// distance.
float SegmentDistance(Vec p, Vec a, Vec b, float& t) {
    Vec pa = p - a, ba = b - a;
    float len2 = Vec::Dot(ba, ba);
    // A segment of zero length takes t = 0, which avoids 0/0 and leaves the distance to a.
    t = len2 > 0 ? std::clamp(Vec::Dot(pa, ba) / len2, 0.0f, 1.0f) : 0;
    return (pa - ba * t).Length();
}

}  // namespace

Vec Rotate(Vec v, float degrees) {
    float r = degrees * 3.14159265f / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Shape Circle(Vec centre, float radius) {
    return [=](Vec p) { return (p - centre).Length() - radius; };
}

Shape Ellipse(Vec centre, Vec radii) {
    return [=](Vec p) {
        Vec q = p - centre;
        float k = std::sqrt((q.x * q.x) / (radii.x * radii.x) + (q.y * q.y) / (radii.y * radii.y));
        // With radii 10 and 5, a point 20 along x has k = 2 and gives 5, though the true distance
        // is 10.
        return (k - 1) * std::min(radii.x, radii.y);
    };
}

Shape Box(Vec centre, Vec half, float r) {
    return RoundedBox(centre, half, r, r, r, r);
}

Shape RoundedBox(Vec centre, Vec half, float tr, float br, float bl, float tl) {
    return [=](Vec p) {
        Vec q = p - centre;
        float r = q.x > 0 ? (q.y > 0 ? tr : br) : (q.y > 0 ? tl : bl);
        // The box is shrunk by r here and grown back by the final - r, which rounds the corner.
        Vec d{std::abs(q.x) - half.x + r, std::abs(q.y) - half.y + r};
        Vec outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
        return outside.Length() + std::min(std::max(d.x, d.y), 0.0f) - r;
    };
}

Shape Capsule(Vec a, Vec b, float radius) {
    return Tapered(a, b, radius, radius);
}

Shape Tapered(Vec a, Vec b, float ra, float rb) {
    return [=](Vec p) {
        float t;
        float d = SegmentDistance(p, a, b, t);
        return d - (ra + (rb - ra) * t);
    };
}

Shape Polygon(std::vector<Vec> v) {
    return [v = std::move(v)](Vec p) {
        float d = Vec::Dot(p - v[0], p - v[0]);
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            Vec e = v[j] - v[i], w = p - v[i];
            float t = std::clamp(Vec::Dot(w, e) / Vec::Dot(e, e), 0.0f, 1.0f);
            Vec b = w - e * t;
            d = std::min(d, Vec::Dot(b, b));
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            // Each edge that crosses the point's horizontal line on one side flips the sign, so
            // either winding order works.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Shape Stroke(std::vector<Vec> points, float radiusStart, float radiusEnd) {
    std::vector<Shape> parts;
    size_t n = points.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // Radii step by point index, not by length: three points from 4 to 2 give 4 to 3, then 3
        // to 2.
        float t0 = static_cast<float>(i) / (n - 1), t1 = static_cast<float>(i + 1) / (n - 1);
        parts.push_back(Tapered(points[i], points[i + 1],
                                radiusStart + (radiusEnd - radiusStart) * t0,
                                radiusStart + (radiusEnd - radiusStart) * t1));
    }
    return Union(std::move(parts));
}

Shape Union(Shape a, Shape b) {
    return [=](Vec p) { return std::min(a(p), b(p)); };
}

Shape Union(std::vector<Shape> parts) {
    return [parts = std::move(parts)](Vec p) {
        float d = 1e9f;
        for (const auto& s : parts) d = std::min(d, s(p));
        return d;
    };
}

Shape Subtract(Shape from, Shape cut) {
    return [=](Vec p) { return std::max(from(p), -cut(p)); };
}

Shape Intersect(Shape a, Shape b) {
    return [=](Vec p) { return std::max(a(p), b(p)); };
}

Shape Grow(Shape s, float amount) {
    return [=](Vec p) { return s(p) - amount; };
}

Shape Rotated(Shape s, Vec pivot, float degrees) {
    // Turning the query point backwards turns the shape forwards.
    return [=](Vec p) { return s(pivot + Rotate(p - pivot, -degrees)); };
}

Shape Moved(Shape s, Vec offset) {
    return [=](Vec p) { return s(p - offset); };
}

}  // namespace art::shapes
