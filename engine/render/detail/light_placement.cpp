/*
 * Turns lights given in world units into light map texels: centre, radii, clipped colour and the
 * falloff cell to use. Bake and PlaceLight meet only through the cell number, so CellFor and
 * RatioOf must stay each other's inverse. Nothing here keeps state between calls.
 */
#include "engine/render/detail/light_placement.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The order of the tests matters: at innerRatio 1 the two returns cover every distance, so the
// division by 1 - innerRatio never meets zero.
float FalloffAtlas::Falloff(float innerRatio, float distance) {
    if (distance >= 1) return 0;
    if (distance <= innerRatio) return 1;
    float t = (distance - innerRatio) / (1 - innerRatio);
    return 1 - t * t * (3 - 2 * t);
}

int FalloffAtlas::CellFor(float innerRatio) {
    float r = std::clamp(innerRatio, 0.0f, 1.0f);
    // Rounds to the nearest of 16 ratios: 0.5 gives 7.5, so cell 8, whose own ratio is 8/15.
    return static_cast<int>(std::lround(r * (kRatioSteps - 1)));
}

Image FalloffAtlas::Bake() {
    const int side = kCellsPerRow * kCellSize;
    Image image(side, side, Color::Clear());
    for (int cell = 0; cell < kRatioSteps; ++cell) {
        float ratio = RatioOf(cell);
        int ox = (cell % kCellsPerRow) * kCellSize;
        int oy = (cell / kCellsPerRow) * kCellSize;
        for (int y = 0; y < kCellSize; ++y) {
            for (int x = 0; x < kCellSize; ++x) {
                float dx = (static_cast<float>(x) + 0.5f - kCellSize / 2.0f) / kDiscRadius;
                float dy = (static_cast<float>(y) + 0.5f - kCellSize / 2.0f) / kDiscRadius;
                float a = Falloff(ratio, std::sqrt(dx * dx + dy * dy));
                image.SetPixel(ox + x, oy + y, {1, 1, 1, a});
            }
        }
    }
    return image;
}

PixelSize LightMapSize(const View& view, int divisor) {
    divisor = std::max(divisor, 1);
    return {std::max(1, static_cast<int>(std::ceil(view.viewport.width / divisor))),
            std::max(1, static_cast<int>(std::ceil(view.viewport.height / divisor)))};
}

bool PlaceLight(const View& view, PixelSize size, const LightInstance& light, PlacedLight& out) {
    // Written so that a NaN adds nothing either.
    if (!(light.outerRadius > 0) || !(light.intensity > 0)) return false;
    const PixelRect& vp = view.viewport;
    // Rounding up can make this more than 1 / divisor: 1921 pixels by 4 give 481 texels, not
    // 480.25. Callers must rule out a viewport side of zero first.
    const float sx = static_cast<float>(size.width) / vp.width;
    const float sy = static_cast<float>(size.height) / vp.height;
    Vector2 c = view.ToPixel(light.position) - Vector2{vp.x, vp.y};
    out.center = {c.x * sx, c.y * sy};
    out.radiusX = light.outerRadius * view.pixelsPerUnit * sx;
    out.radiusY = light.outerRadius * view.pixelsPerUnit * sy;
    // Tests the disc's bounding box, after out is partly written: on false its contents mean
    // nothing.
    if (out.center.x + out.radiusX < 0 || out.center.y + out.radiusY < 0 ||
        out.center.x - out.radiusX > static_cast<float>(size.width) ||
        out.center.y - out.radiusY > static_cast<float>(size.height)) {
        return false;
    }
    out.cell = FalloffAtlas::CellFor(light.innerRadius / light.outerRadius);
    // Never negative (a channel cannot take light away) and never so bright that the sums could
    // overflow: past 256 times full, the falloff's faintest step is full already.
    auto channel = [&](float c) {
        // May pass 1: a channel of 0.5 at intensity 4 gives 2.
        float v = c * light.intensity;
        return v > 0 ? std::min(v, kMaxLightLevel) : 0.0f;
    };
    out.color = {channel(light.color.r), channel(light.color.g), channel(light.color.b), 1};
    return true;
}

}  // namespace engine
