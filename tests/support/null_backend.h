// A render backend that draws nothing: test doubles derive from it and override only what
// they watch.
#pragma once

#include <span>
#include <vector>

#include "engine/render/render.h"

namespace testing_support {

class NullBackend : public engine::RenderBackend {
  public:
    engine::PixelSize OutputSize() const override { return {64, 36}; }
    engine::TextureId CreateTexture(const engine::Image&, bool) override { return 1; }
    void UpdateTexture(engine::TextureId, const engine::Image&) override {}
    engine::TextureId CreateRenderTarget(engine::PixelSize, bool) override { return 1; }
    void DestroyTexture(engine::TextureId) override {}
    void SetRenderTarget(engine::TextureId) override {}
    void BeginFrame() override {}
    void Clear(engine::Color) override {}
    void DrawGeometry(engine::TextureId, std::span<const engine::Vertex>, std::span<const int>,
                      engine::BlendMode) override {}
    void EndFrame() override {}
    bool ReadPixels(engine::Image&) override { return false; }
};

}  // namespace testing_support
