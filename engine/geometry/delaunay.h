// The Delaunay triangulation of a set of points, with exact predicates: co-circular corners
// and collinear side points, which a plain floating-point test gets wrong, are decided right.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/base/vector.h"

namespace engine {

// Three indices into the sites, counter-clockwise.
using TriangleIndices = std::array<int, 3>;

// Every finite triangle of the triangulation. Duplicate sites count once (the first index
// stands for them); fewer than three sites, or all collinear, give none.
std::vector<TriangleIndices> DelaunayTriangles(std::span<const Vector2> sites);

}  // namespace engine
