/*
 * Measures the output that a window's renderer and events share, in pixels and in window units,
 * and closes it in dependency order.
 */
#include "engine/platform/sdl/sdl_window.h"

namespace engine {

SdlWindow::SdlWindow(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer,
                     Uint32 subsystems)
    : window_(window), surface_(surface), renderer_(renderer), subsystems_(subsystems) {}

SdlWindow::~SdlWindow() {
    // The renderer goes before the surface or window it draws into, and the subsystems last.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(subsystems_);
}

PixelSize SdlWindow::OutputSize() const {
    PixelSize size;
    SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
    return size;
}

SdlScreen SdlWindow::Screen() const {
    PixelSize pixels = OutputSize();
    SdlScreen screen{pixels.width, pixels.height, pixels.width, pixels.height};
    // Without a window, the units stay equal to the pixels, a scale of 1.
    if (window_) SDL_GetWindowSize(window_, &screen.windowWidth, &screen.windowHeight);
    return screen;
}

}  // namespace engine
