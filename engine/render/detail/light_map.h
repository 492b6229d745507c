// The light map: a dark ambient colour with every point light added through a baked falloff
// texture, drawn at reduced resolution and multiplied, smoothly upscaled, over the world.
// Internal to the renderer.
#pragma once

#include <span>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/detail/light_placement.h"
#include "engine/render/detail/software_light_pass.h"
#include "engine/render/render_backend.h"

namespace engine {

// Both ways of drawing the map: over the output's memory by our own loops where the backend
// has it there (the software renderer), through a render target and two draw calls otherwise.
class LightMap {
  public:
    explicit LightMap(RenderBackend& backend);
    ~LightMap();
    LightMap(const LightMap&) = delete;
    LightMap& operator=(const LightMap&) = delete;

    // divisor: the light map is this many times smaller than the view on each side.
    void Render(const View& view, std::span<const LightInstance> lights, Color ambient,
                int divisor);

  private:
    void RenderThroughTarget(const View& view, std::span<const LightInstance> lights, Color ambient,
                             int divisor);
    void EnsureTarget(PixelSize size, bool smooth);

    RenderBackend& backend_;
    TextureId falloff_ = 0;
    TextureId target_ = 0;
    PixelSize targetSize_;
    bool targetSmooth_ = false;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    SoftwareLightPass software_;
};

}  // namespace engine
