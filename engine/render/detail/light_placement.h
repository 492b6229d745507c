// What both ways of drawing the light map share: the lights as the frame gathered them, the
// baked falloff curve, and where a light lands in a map over the view. Internal to the renderer.
#pragma once

#include "engine/base/color.h"
#include "engine/base/image.h"
#include "engine/base/vector.h"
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

// The most a light adds, in units of full white: brighter lights are clipped to it.
inline constexpr float kMaxLightLevel = 256;

// A light in a map's pixels: its centre, its outer radius along each axis, the falloff cell of
// its radii and its colour times its intensity (which may pass 1).
struct PlacedLight {
    Vector2 center;
    float radiusX = 0;
    float radiusY = 0;
    int cell = 0;
    Color color;
};

// The map's size for a view: the viewport's divided by divisor, rounded up.
PixelSize LightMapSize(const View& view, int divisor);
// Where a light lands in a map of `size` laid over the viewport; false when it adds nothing.
bool PlaceLight(const View& view, PixelSize size, const LightInstance& light, PlacedLight& out);

}  // namespace engine
