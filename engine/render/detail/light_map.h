// The light map: a dark ambient colour with every point light added through a baked falloff
// texture, drawn at reduced resolution and multiplied, smoothly upscaled, over the world.
// Internal to the renderer.
#pragma once

#include <span>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/render_backend.h"

namespace engine {

struct LightInstance {
    Vector2 position;
    Color color;
    float intensity = 1;
    float innerRadius = 0;
    float outerRadius = 0;
};

// Falloff discs for a range of inner-to-outer ratios, side by side in one texture, so that
// every light is drawn in one call whatever its radii.
struct FalloffAtlas {
    static constexpr int kCellsPerRow = 4;
    static constexpr int kCellSize = 128;
    static constexpr int kRatioSteps = kCellsPerRow * kCellsPerRow;
    static constexpr int kMargin = 2;  // transparent texels around each disc
    static constexpr float kDiscRadius = kCellSize / 2.0f - kMargin;

    // White, alpha 1 inside the inner ratio, 0 at and beyond the rim, smooth in between.
    static Image Bake();
    // 1 - smoothstep(innerRatio, 1, distance) for a distance in units of the outer radius.
    static float Falloff(float innerRatio, float distance);
    static int CellFor(float innerRatio);
    static float RatioOf(int cell) { return static_cast<float>(cell) / (kRatioSteps - 1); }
};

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
    void EnsureTarget(PixelSize size, bool smooth);

    RenderBackend& backend_;
    TextureId falloff_ = 0;
    TextureId target_ = 0;
    PixelSize targetSize_;
    bool targetSmooth_ = false;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
