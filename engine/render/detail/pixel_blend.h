// The software paths' arithmetic on output words (0xAARRGGBB), in one place so that the
// quads, the triangles and the tile layers' runs blend exactly alike, and as SDL's software
// renderer does.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/render/render_backend.h"

namespace engine::pixel {

// Two bytes' sums at once, one in each 16-bit half, each divided by 255 rounding down: exact
// for sums up to 65152, which is all a blend of bytes can reach (255 * 255 + 127).
inline uint32_t DivideLanes(uint32_t lanes) {
    return ((lanes + 0x00010001u + ((lanes >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// c * by / 255 rounded to the nearest level.
inline uint32_t Scale(uint32_t c, uint32_t by) {
    return (c * by + 127) / 255;
}

// One pixel's source (r, g, b, a in 0..255) into the output word in the blend's way.
template <BlendMode kBlend>
inline uint32_t Apply(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if constexpr (kBlend == BlendMode::None) {
        return a << 24 | r << 16 | g << 8 | b;
    } else if constexpr (kBlend == BlendMode::Blend) {
        // (s * a + d * (255 - a) + 127) / 255 for each channel, the alpha's source being 255;
        // red and blue share a word, alpha and green the other.
        const uint32_t keep = 255 - a;
        const uint32_t rb = (r << 16 | b) * a + (dst & 0x00FF00FFu) * keep + 0x007F007Fu;
        const uint32_t ag = (0x00FF0000u | g) * a + ((dst >> 8) & 0x00FF00FFu) * keep + 0x007F007Fu;
        return DivideLanes(ag) << 8 | DivideLanes(rb);
    } else if constexpr (kBlend == BlendMode::Add) {
        const uint32_t or_ = std::min(255u, ((dst >> 16) & 0xFF) + Scale(r, a));
        const uint32_t og = std::min(255u, ((dst >> 8) & 0xFF) + Scale(g, a));
        const uint32_t ob = std::min(255u, (dst & 0xFF) + Scale(b, a));
        return (dst & 0xFF000000u) | or_ << 16 | og << 8 | ob;
    } else {
        return (dst & 0xFF000000u) | Scale(r, (dst >> 16) & 0xFF) << 16 |
               Scale(g, (dst >> 8) & 0xFF) << 8 | Scale(b, dst & 0xFF);
    }
}

}  // namespace engine::pixel
