// The seam between the engine and a platform's renderer: everything a backend must offer to
// draw fits here. The platform's window and headless offscreen surface implement it
// (engine/platform/video.h opens them); a window's events and clock have a seam of their own,
// engine/platform/events.h.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/image.h"
#include "engine/base/pixel_size.h"
#include "engine/base/vector.h"

namespace engine {

// A vertex in pixels of the current target; uv in 0..1 of the texture.
struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

enum class BlendMode : uint8_t { None, Blend, Add, Multiply };

// 0 is no texture: geometry drawn with it shows its vertex colours only.
using TextureId = uint32_t;

// The output's pixels in memory: one 0xAARRGGBB word each (the top byte may be unused), rows
// `pitch` words apart, top row first.
struct FrameBuffer {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;

    // Size of the window's drawable area (or of the offscreen surface).
    virtual PixelSize OutputSize() const = 0;

    virtual TextureId CreateTexture(const Image& image, bool smooth) = 0;
    virtual void UpdateTexture(TextureId texture, const Image& image) = 0;
    // A texture that can be drawn into with SetRenderTarget.
    virtual TextureId CreateRenderTarget(PixelSize size, bool smooth) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    // 0 draws to the output again.
    virtual void SetRenderTarget(TextureId target) = 0;

    virtual void BeginFrame() = 0;
    virtual void Clear(Color color) = 0;
    virtual void DrawGeometry(TextureId texture, std::span<const Vertex> vertices,
                              std::span<const int> indices, BlendMode blend) = 0;
    virtual void EndFrame() = 0;
    // The output as it stands after the last EndFrame.
    virtual bool ReadPixels(Image& out) = 0;
    // The output's pixels with every draw so far in them, for passes the engine runs over
    // memory itself; good until the next call. False where the output is not in memory (a
    // GPU renderer) or a render target is set: such passes then draw through the GPU.
    virtual bool MapFrameBuffer(FrameBuffer& out) {
        (void)out;
        return false;
    }
    // A render target's pixels as 0xAARRGGBB words, its width to a row, top row first, for
    // outputs in memory to lay over themselves; false where the backend cannot read it back.
    virtual bool ReadRenderTarget(TextureId target, std::vector<uint32_t>& out) {
        (void)target;
        (void)out;
        return false;
    }
};

}  // namespace engine
