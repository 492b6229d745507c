// Turns SDL's events into the engine's input events, and keeps game controllers open.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/input/input_event.h"

namespace engine {

// What positions are measured against: the window in SDL's window units (mouse events) and
// its drawable area in pixels (what touch positions are given in).
struct SdlScreen {
    int windowWidth = 0;
    int windowHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

// The mouse and touch screens each report through the other too (SDL_TOUCH_MOUSEID mice,
// SDL_MOUSE_TOUCHID fingers); those echoes are dropped so every press counts once.
void TranslateSdlEvent(const SDL_Event& event, const SdlScreen& screen,
                       std::vector<InputEvent>& out);

// Opens every game controller as it is attached (SDL reports those present at start-up as
// attached too) and closes it when it goes.
class SdlControllers {
  public:
    SdlControllers() = default;
    ~SdlControllers();
    SdlControllers(const SdlControllers&) = delete;
    SdlControllers& operator=(const SdlControllers&) = delete;

    void Track(const SDL_Event& event);

  private:
    std::vector<SDL_GameController*> open_;
};

}  // namespace engine
