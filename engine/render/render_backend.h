// The seam between the engine and a platform: everything a backend must offer fits here.
// The SDL window and the headless offscreen surface implement it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/vector.h"
#include "engine/input/input_event.h"

namespace engine {

struct VideoSettings {
    std::string title;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

// A vertex in output pixels.
struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

enum class BlendMode : uint8_t { None, Blend, Add, Multiply };

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual PixelSize OutputSize() const = 0;
    virtual void BeginFrame(Color clear) = 0;
    virtual void DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                              BlendMode blend) = 0;
    virtual void EndFrame() = 0;
    // The last finished frame as RGBA bytes, row by row from the top.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, PixelSize& size) = 0;
    // Appends what the platform reported since the last call.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    // Seconds since the backend opened.
    virtual double Now() const = 0;
};

// A real window; null with the reason in error when none can be opened.
std::unique_ptr<RenderBackend> OpenWindowBackend(const VideoSettings& settings,
                                                 std::string& error);
// Draws into memory; never needs a display or a sound card.
std::unique_ptr<RenderBackend> OpenHeadlessBackend(PixelSize size, std::string& error);

}  // namespace engine
