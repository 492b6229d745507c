// The one translation unit that sees Clipper (integer coordinates, version 6.4).
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <utility>

#include "engine/geometry/polygon_clip.h"

namespace engine {
namespace {

ClipperLib::Path ToGrid(std::span<const Vector2> polygon, double step) {
    ClipperLib::Path path;
    path.reserve(polygon.size());
    for (Vector2 p : polygon) {
        path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x / step)),
                          static_cast<ClipperLib::cInt>(std::llround(p.y / step)));
    }
    return path;
}

}  // namespace

std::vector<Polygon2> IntersectPolygons(std::span<const Vector2> subject,
                                        std::span<const Vector2> clip, float gridStep) {
    std::vector<Polygon2> out;
    if (subject.size() < 3 || clip.size() < 3) return out;
    // Written as a positive test so that a NaN step also takes the default.
    const double step = gridStep > 0 ? gridStep : kClipGridStep;
    ClipperLib::Clipper clipper;
    clipper.AddPath(ToGrid(subject, step), ClipperLib::ptSubject, true);
    clipper.AddPath(ToGrid(clip, step), ClipperLib::ptClip, true);
    ClipperLib::Paths solution;
    // With non-zero filling a ring counts as filled whichever way it winds, so callers need not
    // orient their polygons first.
    clipper.Execute(ClipperLib::ctIntersection, solution, ClipperLib::pftNonZero,
                    ClipperLib::pftNonZero);
    out.reserve(solution.size());
    for (const ClipperLib::Path& path : solution) {
        Polygon2 polygon;
        polygon.reserve(path.size());
        for (const ClipperLib::IntPoint& p : path) {
            // Both inputs and the result use the same step, so equal grid nodes come back as
            // identical floats.
            polygon.push_back({static_cast<float>(static_cast<double>(p.X) * step),
                               static_cast<float>(static_cast<double>(p.Y) * step)});
        }
        out.push_back(std::move(polygon));
    }
    return out;
}

float SignedArea(std::span<const Vector2> polygon) {
    double twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        Vector2 a = polygon[i];
        // The modulo closes the ring from the last point to the first. The unit square from (0, 0)
        // counter-clockwise sums 0 + 1 + 1 + 0 = 2, so area 1; an empty span skips the loop and
        // gives 0.
        Vector2 b = polygon[(i + 1) % polygon.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(twice / 2);
}

}  // namespace engine
