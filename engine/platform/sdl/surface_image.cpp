/*
 * Converts a surface to one pixel format and copies it into a packed image, replacing the caller's
 * image last.
 */
#include "engine/platform/sdl/surface_image.h"

#include <algorithm>

namespace engine {

bool TakeSurfaceAsImage(SDL_Surface* surface, Image& out) {
    if (!surface) return false;
    // The format names a packed 32-bit value; on little-endian machines its bytes lie as R, G, B,
    // A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return false;
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < image.height; ++y) {
        // Rows start pitch bytes apart, which may be more than width * 4.
        const auto* row =
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + image.width * 4, image.PixelAt(0, y));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    out = std::move(image);
    return true;
}

}  // namespace engine
