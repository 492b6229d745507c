// Opening the platform's renderers: a real window with its events, or a software surface in
// memory.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/events.h"
#include "engine/render/render_backend.h"

namespace engine {

struct VideoSettings {
    std::string title;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

// A window: what draws into it, and what it reports. Either may go first.
struct Window {
    std::unique_ptr<RenderBackend> renderer;
    std::unique_ptr<PlatformEvents> events;
};

// A real window; both null, with the reason in error, when none can be opened.
Window OpenWindow(const VideoSettings& settings, std::string& error);
// Draws in software into memory; needs no display.
std::unique_ptr<RenderBackend> OpenHeadlessBackend(PixelSize size, std::string& error);

}  // namespace engine
