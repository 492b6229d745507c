// Turns SDL's events into the engine's input events.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/input/input_event.h"

namespace engine {

void TranslateSdlEvent(const SDL_Event& event, std::vector<InputEvent>& out);

}  // namespace engine
