// The light map drawn by our own loops over memory, for outputs in memory (the software
// renderer): the ambient colour plus every light's falloff summed at reduced resolution, then
// multiplied over the output's pixels, doubled plainly or stretched with a linear filter.
// The same picture as the render-target way, in the time the touched pixels take. Internal to
// the renderer.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/detail/light_placement.h"
#include "engine/render/render_backend.h"

namespace engine {

class SoftwareLightPass {
  public:
    SoftwareLightPass();

    void Render(const View& view, std::span<const LightInstance> lights, Color ambient, int divisor,
                const FrameBuffer& frame);

    // The falloff table's steps over the squared distance (in units of the outer radius).
    static constexpr int kFalloffSteps = 1024;
    // Each table holds one entry more, 0, for the rim and beyond.
    static constexpr int kFalloffStride = kFalloffSteps + 1;

  private:
    void Resize(PixelSize size);
    void AddLight(const PlacedLight& light);
    // The summed map clipped to bytes, as words laid out like the output's (alpha 255): all of
    // it (for the filter), or one row.
    void Pack();
    void PackRow(int mapRow, uint32_t* out);
    // Back to no light at all, where the last frame's lights were.
    void Clear();
    void Multiply(const View& view, int divisor, const FrameBuffer& frame);
    // One output row under a map at half size, each texel over two pixels: the touched texels
    // clipped to bytes first where pack says so.
    void MultiplyDoubledRow(int mapRow, bool pack, int firstColumn, int phase, int width,
                            uint32_t* out);

    PixelSize size_;
    // The lights' sum per texel, in 0..255 (beyond where they clip), over the ambient.
    std::vector<float> red_, green_, blue_;
    struct Span {
        int begin = std::numeric_limits<int>::max(), end = std::numeric_limits<int>::min();
    };
    std::vector<Span> touched_;  // per map row: the columns any light added to
    float ambient_[3] = {};      // the ambient's bytes
    uint32_t ambientWord_ = 0;   // and as a word
    std::vector<uint32_t> packed_;
    std::vector<uint32_t> mapRow_;  // one map row clipped to bytes
    std::vector<uint32_t> blend_;   // filtered: two map rows blended, one word per texel
    std::vector<uint32_t> row_;     // one output row of the map, stretched to the output
    std::vector<int> column_;       // per output column: the map column at or before it
    std::vector<uint8_t> weight_;   // and how far towards the next, in 256ths
    // Falloff by squared distance, one table per falloff cell of the atlas.
    std::vector<float> falloff_;
};

}  // namespace engine
