// Plane geometry as the game sees it: the Delaunay triangles of a point set and the
// intersection of two polygons on a fixed grid.
#pragma once

#include "engine/geometry/delaunay.h"
#include "engine/geometry/polygon_clip.h"
