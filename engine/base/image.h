// An RGBA image in memory (8 bits a channel, rows from the top): what textures are made of,
// what screenshots are, what the art tools write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
    // Bumped by MarkChanged after the pixels are edited, so uploaded copies are refreshed.
    uint64_t version = 0;
    // Linear filtering when drawn scaled; off keeps pixel art crisp.
    bool smooth = true;

    Image() = default;
    Image(int w, int h, Color fill = Color::Clear());

    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* PixelAt(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* PixelAt(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void MarkChanged() { ++version; }
};

}  // namespace engine
