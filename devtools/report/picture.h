// Drawing for the level report's pictures: filled boxes, lines and numbers in a small block
// font, straight into an RGBA image (y down, as images are stored).
#pragma once

#include "engine/base/base.h"

namespace glimmer::report {

// Pixels outside the image are left out.
void FillBox(engine::Image& image, int x, int y, int width, int height, engine::Color color);
// A line from (x0, y0) to (x1, y1), thickness pixels wide.
void DrawLine(engine::Image& image, float x0, float y0, float x1, float y1, engine::Color color,
              int thickness = 1);

// Digits are 3 x 5 blocks of scale pixels with a block between them; a leading '-' for
// negative numbers.
int NumberWidth(int value, int scale);
inline int NumberHeight(int scale) {
    return 5 * scale;
}
// Draws value with its top-left corner at (x, y).
void DrawNumber(engine::Image& image, int value, int x, int y, int scale, engine::Color color);

}  // namespace glimmer::report
