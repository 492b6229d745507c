#include "engine/render/pixel_runs.h"

#include <algorithm>
#include <cstring>

#include "engine/render/detail/pixel_blend.h"

namespace engine {
namespace {

inline uint32_t Alpha(uint32_t word) {
    return word >> 24;
}

// Source over destination by the source's alpha, as every blended pixel of ours.
inline uint32_t Over(uint32_t src, uint32_t dst) {
    return pixel::Apply<BlendMode::Blend>(dst, (src >> 16) & 0xFFu, (src >> 8) & 0xFFu, src & 0xFFu,
                                          Alpha(src));
}

// A premultiplied source over the destination: its colour, and the destination scaled by what
// its alpha leaves, rounded as a blend rounds.
inline uint32_t OverPremultiplied(uint32_t src, uint32_t dst) {
    const uint32_t keep = 255 - Alpha(src);
    uint32_t rb =
        pixel::DivideLanes((dst & 0x00FF00FFu) * keep + 0x007F007Fu) + (src & 0x00FF00FFu);
    uint32_t ag = pixel::DivideLanes(((dst >> 8) & 0x00FF00FFu) * keep + 0x007F007Fu) +
                  ((src >> 8) & 0x00FF00FFu);
    // A lane past 255 (only by rounding) stays at 255 rather than spill into its neighbour.
    rb = (rb | ((rb >> 8) & 0x00010001u) * 0xFFu) & 0x00FF00FFu;
    ag = (ag | ((ag >> 8) & 0x00010001u) * 0xFFu) & 0x00FF00FFu;
    return ag << 8 | rb;
}

}  // namespace

void PixelRuns::ReserveFor(size_t pixels, int height) {
    pixels_.reserve(pixels);
    runs_.reserve(static_cast<size_t>(std::max(height, 0)) * kRoomForRunsInARow);
}

void PixelRuns::Clear() {
    runs_.clear();
    pixels_.clear();
}

void PixelRuns::Build(std::span<const uint32_t> pixels, int width, bool premultiplied) {
    Clear();
    premultiplied_ = premultiplied;
    if (width <= 0) return;
    const int height = static_cast<int>(pixels.size() / static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width;) {
            const uint32_t a = Alpha(row[x]);
            if (a == 0) {
                ++x;
                continue;
            }
            // A run of opaque pixels, or one of soft ones, until the kind changes.
            const bool opaque = a == 255;
            int end = x + 1;
            while (end < width && Alpha(row[end]) != 0 && (Alpha(row[end]) == 255) == opaque) {
                ++end;
            }
            runs_.push_back({x, y, end - x, static_cast<uint32_t>(pixels_.size()), opaque});
            pixels_.insert(pixels_.end(), row + x, row + end);
            x = end;
        }
    }
}

void PixelRuns::BlendOnto(const FrameBuffer& frame, int left, int top) const {
    if (!frame.pixels) return;
    for (const Run& run : runs_) {
        const int y = top + run.y;
        if (y < 0 || y >= frame.height) continue;
        const int x0 = std::max(0, left + run.x);
        const int x1 = std::min(frame.width, left + run.x + run.count);
        if (x0 >= x1) continue;
        const uint32_t* from = pixels_.data() + run.first + (x0 - left - run.x);
        uint32_t* to = frame.pixels + static_cast<ptrdiff_t>(y) * frame.pitch + x0;
        const int count = x1 - x0;
        if (run.opaque) {
            std::memcpy(to, from, static_cast<size_t>(count) * sizeof(uint32_t));
        } else if (premultiplied_) {
            for (int i = 0; i < count; ++i) to[i] = OverPremultiplied(from[i], to[i]);
        } else {
            for (int i = 0; i < count; ++i) to[i] = Over(from[i], to[i]);
        }
    }
}

}  // namespace engine
