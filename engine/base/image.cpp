/*
 * Fills, reads and writes single pixels of the byte buffer through float colours, without bounds
 * checks.
 */
#include "engine/base/image.h"

namespace engine {

Image::Image(int w, int h, Color fill) : width(w), height(h) {
    rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) SetPixel(x, y, fill);
    }
}

Color Image::GetPixel(int x, int y) const {
    const uint8_t* p = PixelAt(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Leaves version alone, so call MarkChanged after the last edit to have uploaded copies refreshed.
void Image::SetPixel(int x, int y, Color c) {
    uint8_t* p = PixelAt(x, y);
    p[0] = Color::ToByte(c.r);
    p[1] = Color::ToByte(c.g);
    p[2] = Color::ToByte(c.b);
    p[3] = Color::ToByte(c.a);
}

}  // namespace engine
