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
    FrameBuffer frame;
    if (backend_.MapFrameBuffer(frame)) {
        software_.Render(view, lights, ambient, divisor, frame);
    } else {
        RenderThroughTarget(view, lights, ambient, divisor);
    }
}

void LightMap::RenderThroughTarget(const View& view, std::span<const LightInstance> lights,
                                   Color ambient, int divisor) {
    const PixelRect& vp = view.viewport;
    PixelSize size = LightMapSize(view, divisor);
    // The map is smooth already: doubled it looks the same plain or filtered, and plain is
    // some 15% of the frame cheaper in software; four times over it needs the filter.
    EnsureTarget(size, divisor > 2);
    if (!target_) return;

    vertices_.clear();
    indices_.clear();
    constexpr float kSide =
        static_cast<float>(FalloffAtlas::kCellsPerRow * FalloffAtlas::kCellSize);
    for (const LightInstance& light : lights) {
        PlacedLight placed;
        if (!PlaceLight(view, size, light, placed)) continue;
        const Vector2 c = placed.center;
        const float rx = placed.radiusX, ry = placed.radiusY;
        const int cell = placed.cell;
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
        // The placed colour is clipped already, so the layers are bounded.
        float brightest = std::max({placed.color.r, placed.color.g, placed.color.b, 1.0f});
        int layers = static_cast<int>(std::ceil(brightest));
        float share = 1 / static_cast<float>(layers);
        Color tint{placed.color.r * share, placed.color.g * share, placed.color.b * share, 1};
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
