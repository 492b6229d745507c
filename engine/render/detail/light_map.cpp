#include "engine/render/detail/light_map.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Here the quads are split along the 0-2 diagonal on purpose: as rectangles the software
// renderer would stretch each one into a temporary surface before blending it, which for
// ADD and MOD costs two to three times more than drawing the two triangles directly.
constexpr int kTriangleQuad[6] = {0, 1, 2, 0, 2, 3};
}  // namespace

float FalloffAtlas::Falloff(float innerRatio, float distance) {
    if (distance >= 1) return 0;
    if (distance <= innerRatio) return 1;
    float t = (distance - innerRatio) / (1 - innerRatio);
    return 1 - t * t * (3 - 2 * t);
}

int FalloffAtlas::CellFor(float innerRatio) {
    float r = std::clamp(innerRatio, 0.0f, 1.0f);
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

LightMap::LightMap(RenderBackend& backend) : backend_(backend) {
    falloff_ = backend_.CreateTexture(FalloffAtlas::Bake(), true);
}

LightMap::~LightMap() {
    backend_.DestroyTexture(falloff_);
    if (target_) backend_.DestroyTexture(target_);
}

void LightMap::EnsureTarget(PixelSize size, bool smooth) {
    if (target_ && size == targetSize_ && smooth == targetSmooth_) return;
    if (target_) backend_.DestroyTexture(target_);
    target_ = backend_.CreateRenderTarget(size, smooth);
    targetSize_ = size;
    targetSmooth_ = smooth;
}

void LightMap::Render(const View& view, std::span<const LightInstance> lights, Color ambient,
                      int divisor) {
    const PixelRect& vp = view.viewport;
    if (vp.width < 1 || vp.height < 1) return;
    divisor = std::max(divisor, 1);
    PixelSize size{std::max(1, static_cast<int>(std::ceil(vp.width / divisor))),
                   std::max(1, static_cast<int>(std::ceil(vp.height / divisor)))};
    // The map is smooth already: doubled it looks the same plain or filtered, and plain is
    // some 15% of the frame cheaper in software; four times over it needs the filter.
    EnsureTarget(size, divisor > 2);
    if (!target_) return;
    const float sx = static_cast<float>(size.width) / vp.width;
    const float sy = static_cast<float>(size.height) / vp.height;

    vertices_.clear();
    indices_.clear();
    constexpr float kSide =
        static_cast<float>(FalloffAtlas::kCellsPerRow * FalloffAtlas::kCellSize);
    for (const LightInstance& light : lights) {
        if (light.outerRadius <= 0 || light.intensity <= 0) continue;
        Vector2 c = view.ToPixel(light.position) - Vector2{vp.x, vp.y};
        c = {c.x * sx, c.y * sy};
        float rx = light.outerRadius * view.pixelsPerUnit * sx;
        float ry = light.outerRadius * view.pixelsPerUnit * sy;
        if (c.x + rx < 0 || c.y + ry < 0 || c.x - rx > static_cast<float>(size.width) ||
            c.y - ry > static_cast<float>(size.height)) {
            continue;
        }
        int cell = FalloffAtlas::CellFor(light.innerRadius / light.outerRadius);
        float u0 =
            (static_cast<float>((cell % FalloffAtlas::kCellsPerRow) * FalloffAtlas::kCellSize) +
             FalloffAtlas::kMargin) /
            kSide;
        float v0 =
            (static_cast<float>((cell / FalloffAtlas::kCellsPerRow) * FalloffAtlas::kCellSize) +
             FalloffAtlas::kMargin) /
            kSide;
        float du = 2 * FalloffAtlas::kDiscRadius / kSide;
        // A vertex colour stops at 1: a brighter light is laid down more than once.
        int layers = static_cast<int>(std::ceil(light.intensity));
        float share = light.intensity / static_cast<float>(layers);
        Color tint{light.color.r * share, light.color.g * share, light.color.b * share, 1};
        for (int layer = 0; layer < layers; ++layer) {
            int base = static_cast<int>(vertices_.size());
            vertices_.push_back({{c.x - rx, c.y - ry}, tint, {u0, v0}});
            vertices_.push_back({{c.x + rx, c.y - ry}, tint, {u0 + du, v0}});
            vertices_.push_back({{c.x + rx, c.y + ry}, tint, {u0 + du, v0 + du}});
            vertices_.push_back({{c.x - rx, c.y + ry}, tint, {u0, v0 + du}});
            for (int i : kTriangleQuad) indices_.push_back(base + i);
        }
    }

    backend_.SetRenderTarget(target_);
    backend_.Clear({ambient.r, ambient.g, ambient.b, 1});
    if (!indices_.empty()) backend_.DrawGeometry(falloff_, vertices_, indices_, BlendMode::Add);
    backend_.SetRenderTarget(0);

    const Color white = Color::White();
    Vertex quad[4] = {{{vp.x, vp.y}, white, {0, 0}},
                      {{vp.x + vp.width, vp.y}, white, {1, 0}},
                      {{vp.x + vp.width, vp.y + vp.height}, white, {1, 1}},
                      {{vp.x, vp.y + vp.height}, white, {0, 1}}};
    backend_.DrawGeometry(target_, quad, kTriangleQuad, BlendMode::Multiply);
}

}  // namespace engine
