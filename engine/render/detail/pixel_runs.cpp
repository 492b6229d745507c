/*
 * Cuts a picture into horizontal runs of opaque or soft pixels, packed one after another, then
 * lays them over a frame in memory. Build replaces whatever was held before; BlendOnto only reads,
 * so one Build serves many frames and positions.
 */
#include "engine/render/detail/pixel_runs.h"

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

}  // namespace

void PixelRuns::Clear() {
    runs_.clear();
    pixels_.clear();
}

void PixelRuns::Build(std::span<const uint32_t> pixels, int width) {
    Clear();
    if (width <= 0) return;
    // A last row that is not complete is dropped by the integer division.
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
            // The test for 0 is needed: without it clear pixels would count as soft and join a
            // soft run. Alphas 0, 255, 255, 128, 0 give an opaque run of 2 at x 1 and a soft run
            // of 1 at x 3.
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
        // Skips the pixels cut off at the left: with left -3, a run at x 1 starts at -2, so x0 is
        // 0 and reading begins 2 pixels in.
        const uint32_t* from = pixels_.data() + run.first + (x0 - left - run.x);
        uint32_t* to = frame.pixels + static_cast<ptrdiff_t>(y) * frame.pitch + x0;
        const int count = x1 - x0;
        if (run.opaque) {
            // At alpha 255 the blend gives back the source word exactly, so copying changes
            // nothing.
            std::memcpy(to, from, static_cast<size_t>(count) * sizeof(uint32_t));
        } else {
            for (int i = 0; i < count; ++i) to[i] = Over(from[i], to[i]);
        }
    }
}

}  // namespace engine
