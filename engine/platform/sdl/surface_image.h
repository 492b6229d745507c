// SDL surfaces into the engine's images: the one place that reads a surface's pixels.
#pragma once

#include <SDL.h>

#include "engine/base/image.h"

namespace engine {

// The surface's pixels as RGBA rows from the top; the surface is freed either way. False
// (with out untouched) when it is null or cannot be converted.
bool TakeSurfaceAsImage(SDL_Surface* surface, Image& out);

}  // namespace engine
