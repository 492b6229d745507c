// What a window's renderer and its events share: the SDL window (or the offscreen surface), its
// renderer, and the subsystems they started. Each holds it, so whichever goes last closes it.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/base/pixel_size.h"
#include "engine/platform/events.h"
#include "engine/platform/sdl/sdl_events.h"

namespace engine {

class SdlWindow {
  public:
    // Takes the three (window or surface may be null); subsystems are quit on close.
    SdlWindow(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer, Uint32 subsystems);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Surface* surface() const { return surface_; }
    SDL_Renderer* renderer() const { return renderer_; }

    PixelSize OutputSize() const;
    // The window in SDL's window units and its drawable area in pixels.
    SdlScreen Screen() const;

  private:
    SDL_Window* window_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    Uint32 subsystems_;
};

// The window's events, its game controllers and its clock.
std::unique_ptr<PlatformEvents> MakeSdlEvents(std::shared_ptr<SdlWindow> window);

}  // namespace engine
