// Opening the platform's renderers: a real window, or a software surface in memory.
#pragma once

#include <memory>
#include <string>

#include "engine/render/render_backend.h"

namespace engine {

struct VideoSettings {
    std::string title;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

// A real window; null with the reason in error when none can be opened.
std::unique_ptr<RenderBackend> OpenWindowBackend(const VideoSettings& settings, std::string& error);
// Draws in software into memory; needs no display.
std::unique_ptr<RenderBackend> OpenHeadlessBackend(PixelSize size, std::string& error);

}  // namespace engine
