// A picture kept as its rows' runs of visible pixels, to be laid over an output in memory:
// runs of opaque pixels are copied whole and only the soft ones blended, and the clear ones
// cost nothing. For pictures drawn once and shown every frame (the tile layers, the UI's
// composed picture).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {

class PixelRuns {
  public:
    // From a picture of 0xAARRGGBB words, `width` to a row, top row first. A premultiplied
    // picture (its colours already scaled by its alpha: what blending into a clear picture
    // leaves) is laid on as colour plus what its alpha leaves of the frame.
    void Build(std::span<const uint32_t> pixels, int width, bool premultiplied = false);
    // Room for a picture of this many pixels whole and 32 runs a row, for one rebuilt as it
    // changes (the UI as a caption comes in), so that a rebuild takes nothing from the heap.
    void ReserveFor(size_t pixels, int height);
    void Clear();
    bool empty() const { return runs_.empty(); }

    // Lays the picture over the frame with its top-left pixel at (left, top), blended by its
    // alpha as the software renderer blends; what falls outside the frame is cut off.
    void BlendOnto(const FrameBuffer& frame, int left, int top) const;

  private:
    struct Run {
        int x, y, count;
        uint32_t first;  // its first pixel in pixels_
        bool opaque;
    };
    static constexpr size_t kRoomForRunsInARow = 32;
    std::vector<Run> runs_;
    std::vector<uint32_t> pixels_;  // the visible pixels, run after run
    bool premultiplied_ = false;
};

}  // namespace engine
