// Fuzzes the check that keeps a sprite's frame inside its sheet: the first eight bytes give a
// sheet's width and height (any int, as a damaged header could), the rest is a sprite list.
// A frame taken as inside has its first and last pixel in the sheet; one refused has an edge
// outside, by arithmetic that cannot wrap.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/assets/sprite_manifest.h"

namespace {

// Exact for any sum of two ints.
bool EdgesInside(const engine::SpriteFrame& f, double width, double height) {
    return f.x >= 0 && f.y >= 0 && f.width > 0 && f.height > 0 &&
           static_cast<double>(f.x) + f.width <= width &&
           static_cast<double>(f.y) + f.height <= height;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int32_t width = 0, height = 0;
    if (size < sizeof width + sizeof height) return 0;
    std::memcpy(&width, data, sizeof width);
    std::memcpy(&height, data + sizeof width, sizeof height);
    const size_t skip = sizeof width + sizeof height;
    const std::string_view text(reinterpret_cast<const char*>(data + skip), size - skip);

    engine::SpriteManifest manifest;
    std::string error;
    if (!engine::SpriteManifest::Parse(text, manifest, error)) return 0;
    // A frame of its own, straight from the bytes after the size, rectangle and all.
    if (text.size() >= 16) {
        engine::SpriteFrame raw;
        std::memcpy(&raw.x, text.data(), 4);
        std::memcpy(&raw.y, text.data() + 4, 4);
        std::memcpy(&raw.width, text.data() + 8, 4);
        std::memcpy(&raw.height, text.data() + 12, 4);
        manifest.frames.push_back(raw);
    }
    for (const engine::SpriteFrame& f : manifest.frames) {
        const bool inside = f.LiesInside(width, height);
        if (inside != EdgesInside(f, width, height)) std::abort();
        if (!inside) continue;
        // The pixels the frame is drawn from, as offsets into the sheet's rows.
        const uint64_t rowLength = static_cast<uint64_t>(width);
        const uint64_t pixels = rowLength * static_cast<uint64_t>(height);
        const uint64_t first = static_cast<uint64_t>(f.y) * rowLength + static_cast<uint64_t>(f.x);
        const uint64_t last = static_cast<uint64_t>(f.y + f.height - 1) * rowLength +
                              static_cast<uint64_t>(f.x + f.width - 1);
        if (first > last || last >= pixels) std::abort();
    }
    return 0;
}
