// A backend that passes everything through to another and counts the geometry it is sent,
// so a frame knows its draw calls and triangles whoever drew them: the one place they are
// counted. Internal to the engine.
#pragma once

#include <cstddef>

#include "engine/render/render_backend.h"

namespace engine {

class CountingBackend final : public RenderBackend {
  public:
    explicit CountingBackend(RenderBackend& inner) : inner_(inner) {}

    int drawCalls = 0;
    int triangles = 0;
    // Pictures sampled or composed afresh to be kept for later frames (the UI's, a backdrop's):
    // none in a frame where nothing they show has changed.
    int picturesMade = 0;
    void ResetCounts() { drawCalls = triangles = picturesMade = 0; }
    // Geometry the engine drew into the output's memory itself, counted as a call.
    void Count(size_t vertexCount, size_t indexCount) {
        if (vertexCount == 0) return;
        ++drawCalls;
        triangles += static_cast<int>((indexCount == 0 ? vertexCount : indexCount) / 3);
    }

    PixelSize OutputSize() const override { return inner_.OutputSize(); }
    TextureId CreateTexture(const Image& image, bool smooth) override {
        return inner_.CreateTexture(image, smooth);
    }
    void UpdateTexture(TextureId texture, const Image& image) override {
        inner_.UpdateTexture(texture, image);
    }
    TextureId CreateRenderTarget(PixelSize size, bool smooth) override {
        return inner_.CreateRenderTarget(size, smooth);
    }
    void DestroyTexture(TextureId texture) override { inner_.DestroyTexture(texture); }
    void SetRenderTarget(TextureId target) override { inner_.SetRenderTarget(target); }
    void BeginFrame() override { inner_.BeginFrame(); }
    void Clear(Color color) override { inner_.Clear(color); }
    void DrawGeometry(TextureId texture, std::span<const Vertex> vertices,
                      std::span<const int> indices, BlendMode blend) override {
        if (vertices.empty()) return;
        Count(vertices.size(), indices.size());
        inner_.DrawGeometry(texture, vertices, indices, blend);
    }
    void EndFrame() override { inner_.EndFrame(); }
    bool ReadPixels(Image& out) override { return inner_.ReadPixels(out); }
    bool MapFrameBuffer(FrameBuffer& out) override { return inner_.MapFrameBuffer(out); }
    bool ReadRenderTarget(TextureId target, std::vector<uint32_t>& out) override {
        return inner_.ReadRenderTarget(target, out);
    }

  private:
    RenderBackend& inner_;
};

}  // namespace engine
