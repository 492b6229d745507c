// Backends that pass everything on to a real output, for tests that watch or withhold part of
// what the renderer asks of it.
#pragma once

#include <span>
#include <vector>

#include "engine/render/render_backend.h"

namespace testing_support {

// Everything passed on, the output's memory included.
class PassThroughBackend : public engine::RenderBackend {
  public:
    explicit PassThroughBackend(engine::RenderBackend& inner) : inner_(inner) {}
    engine::PixelSize OutputSize() const override { return inner_.OutputSize(); }
    engine::TextureId CreateTexture(const engine::Image& image, bool smooth) override {
        return inner_.CreateTexture(image, smooth);
    }
    void UpdateTexture(engine::TextureId texture, const engine::Image& image) override {
        inner_.UpdateTexture(texture, image);
    }
    engine::TextureId CreateRenderTarget(engine::PixelSize size, bool smooth) override {
        return inner_.CreateRenderTarget(size, smooth);
    }
    void DestroyTexture(engine::TextureId texture) override { inner_.DestroyTexture(texture); }
    void SetRenderTarget(engine::TextureId target) override { inner_.SetRenderTarget(target); }
    void BeginFrame() override { inner_.BeginFrame(); }
    void Clear(engine::Color color) override { inner_.Clear(color); }
    void DrawGeometry(engine::TextureId texture, std::span<const engine::Vertex> vertices,
                      std::span<const int> indices, engine::BlendMode blend) override {
        inner_.DrawGeometry(texture, vertices, indices, blend);
    }
    void EndFrame() override { inner_.EndFrame(); }
    bool ReadPixels(engine::Image& out) override { return inner_.ReadPixels(out); }
    bool MapFrameBuffer(engine::FrameBuffer& out) override { return inner_.MapFrameBuffer(out); }
    bool ReadRenderTarget(engine::TextureId target, std::vector<uint32_t>& out) override {
        return inner_.ReadRenderTarget(target, out);
    }

  private:
    engine::RenderBackend& inner_;
};

// Keeps the output's memory to itself, as a GPU renderer would: the engine then draws every
// pass through the backend.
class NoFrameBuffer final : public PassThroughBackend {
  public:
    using PassThroughBackend::PassThroughBackend;
    bool MapFrameBuffer(engine::FrameBuffer&) override { return false; }
    bool ReadRenderTarget(engine::TextureId, std::vector<uint32_t>&) override { return false; }
};

}  // namespace testing_support
