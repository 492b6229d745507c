// The light map drawn by our own loops over memory, for outputs in memory (the software
// renderer): the ambient colour plus every light's falloff summed at reduced resolution, then
// multiplied over the output's pixels, doubled plainly or stretched with a linear filter.
// The same picture as the render-target way, in the time the touched pixels take. Internal to
// the renderer.
#pragma once

#include <cstdint>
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

  private:
    void Resize(PixelSize size);
    void AddLight(const PlacedLight& light);
    // The summed map clipped to bytes, as words laid out like the output's (alpha 255).
    void Pack();
    void Multiply(const View& view, int divisor, const FrameBuffer& frame);

    PixelSize size_;
    std::vector<float> red_, green_, blue_;  // the sum per texel, in 0..255
    std::vector<uint32_t> packed_;
    std::vector<uint32_t> blend_;  // filtered: two map rows blended, one word per texel
    std::vector<uint32_t> row_;    // one output row of the map, stretched to the output
    std::vector<int> column_;      // per output column: the map column at or before it
    std::vector<uint8_t> weight_;  // and how far towards the next, in 256ths
    // Falloff by squared distance, one table per falloff cell of the atlas.
    std::vector<float> falloff_;
};

}  // namespace engine
