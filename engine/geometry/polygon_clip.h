// Polygon intersection on a grid: coordinates are rounded to multiples of the grid step and
// clipped with integer arithmetic, so shared edges meet exactly.
#pragma once

#include <span>
#include <vector>

#include "engine/base/vector.h"

namespace engine {

using Polygon2 = std::vector<Vector2>;

// The default grid: a thousandth of a world unit.
inline constexpr float kClipGridStep = 0.001f;

// The polygons of subject ∩ clip (non-zero filling; outer rings counter-clockwise, holes
// clockwise), back in world units on the grid; none
// when they do not overlap or when either has fewer than three points. A non-positive step
// is taken as the default.
std::vector<Polygon2> IntersectPolygons(std::span<const Vector2> subject,
                                        std::span<const Vector2> clip,
                                        float gridStep = kClipGridStep);

// The signed area (positive counter-clockwise).
float SignedArea(std::span<const Vector2> polygon);

}  // namespace engine
