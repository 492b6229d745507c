// Signed distance shapes and their combinations, for painting on a Canvas.
#pragma once

#include <vector>

#include "canvas.h"

namespace art::shapes {

Shape Circle(Vec centre, float radius);
Shape Ellipse(Vec centre, Vec radii);  // close to exact for mild aspect ratios
Shape Box(Vec centre, Vec half, float cornerRadius = 0);
// A box whose four corners round by their own radius: top-right, bottom-right, bottom-left,
// top-left.
Shape RoundedBox(Vec centre, Vec half, float tr, float br, float bl, float tl);
Shape Capsule(Vec a, Vec b, float radius);
// A capsule whose radius goes from ra at a to rb at b.
Shape Tapered(Vec a, Vec b, float ra, float rb);
Shape Polygon(std::vector<Vec> points);
// A chain of capsules through the points, the radius running from first to last.
Shape Stroke(std::vector<Vec> points, float radiusStart, float radiusEnd);

Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> parts);
Shape Subtract(Shape from, Shape cut);
Shape Intersect(Shape a, Shape b);
Shape Grow(Shape s, float amount);
Shape Rotated(Shape s, Vec pivot, float degrees);
Shape Moved(Shape s, Vec offset);

Vec Rotate(Vec v, float degrees);

}  // namespace art::shapes
