/*
 * Paints simple shapes into an image by reducing each to filled rectangles. Numbers become glyphs,
 * glyphs become blocks and lines become a row of overlapping boxes, all ending in FillBox, the one
 * place that clips to the image and writes pixels.
 */
#include "devtools/report/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace glimmer::report {
namespace {

// Rows of three bits, top first, for 0 to 9 and then '-'.
constexpr int kGlyphs[11][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {0, 0, 7, 0, 0},
};

void DrawGlyph(engine::Image& image, int glyph, int x, int y, int scale, engine::Color color) {
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col) {
            // The value 4 is the leftmost of the three bits, so a row of 6 fills the left two
            // blocks.
            if (kGlyphs[glyph][row] & (4 >> col)) {
                FillBox(image, x + col * scale, y + row * scale, scale, scale, color);
            }
        }
    }
}

}  // namespace

void FillBox(engine::Image& image, int x, int y, int width, int height, engine::Color color) {
    // Clips before looping: x = -3 with width 5 paints columns 0 and 1, and a box wholly outside
    // paints nothing.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, image.width), y1 = std::min(y + height, image.height);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) image.SetPixel(px, py, color);
    }
}

void DrawLine(engine::Image& image, float x0, float y0, float x1, float y1, engine::Color color,
              int thickness) {
    const float length = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    // One step per pixel of the longer axis leaves no holes; at least 1 keeps a zero-length line
    // from dividing by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(length)));
    const int half = thickness / 2;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
        const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
        FillBox(image, x - half, y - half, thickness, thickness, color);
    }
}

int NumberWidth(int value, int scale) {
    const int chars = static_cast<int>(std::to_string(value).size());
    // Each character advances 4 blocks, less the gap after the last: "10" at scale 3 is 7 * 3 = 21
    // pixels.
    return (chars * 4 - 1) * scale;
}

void DrawNumber(engine::Image& image, int value, int x, int y, int scale, engine::Color color) {
    for (char c : std::to_string(value)) {
        DrawGlyph(image, c == '-' ? 10 : c - '0', x, y, scale, color);
        x += 4 * scale;
    }
}

}  // namespace glimmer::report
