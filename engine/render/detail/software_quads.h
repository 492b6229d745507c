// Textured rectangles (sprites, drops, orbs) drawn by our own loops straight into an output
// in memory: the software renderer blits each through temporary surfaces, made and freed per
// quad, which for a hundred small quads costs many times their pixels. Internal to the
// renderer.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/image.h"
#include "engine/render/render_backend.h"

namespace engine {

class SoftwareQuads {
  public:
    // True when the four vertices (corners in turn, split along the 1-3 diagonal) make an
    // upright rectangle in one colour whose texture coordinates grow along its sides, right
    // and down (not mirrored): what Draw takes.
    static bool Drawable(std::span<const Vertex> corners);
    // The rectangle's pixels, sampled from the image (nearest, or between the four nearest
    // texels when smooth) and tinted by the vertex colour, blended into the frame as the
    // software renderer blends. Rectangles cover the whole pixels their corners truncate to,
    // as the software renderer's do.
    void Draw(const FrameBuffer& frame, const Image& image, std::span<const Vertex> corners,
              BlendMode blend);

    // Where one output column (or row) reads the texture: a texel, the next one and the
    // next one's weight in 256ths (smooth), inside the region the quad shows.
    struct Sample {
        int at;
        int next;
        uint32_t weight;
    };

  private:
    std::vector<Sample> columns_, rows_;
};

}  // namespace engine
