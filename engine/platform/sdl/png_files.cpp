// PNG files through SDL_image.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/platform/image_files.h"

namespace engine {

bool LoadPng(const std::string& path, Image& out, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = "cannot read " + path + ": " + IMG_GetError();
        return false;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        error = "cannot convert " + path + ": " + SDL_GetError();
        return false;
    }
    out.width = converted->w;
    out.height = converted->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    SDL_LockSurface(converted);
    for (int y = 0; y < out.height; ++y) {
        const auto* row = static_cast<const uint8_t*>(converted->pixels) + y * converted->pitch;
        std::copy(row, row + out.width * 4,
                  out.rgba.begin() + static_cast<long>(y) * out.width * 4);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

bool SavePng(const std::string& path, const Image& image, std::string& error) {
    if (image.empty()) {
        error = "cannot write " + path + ": the image is empty";
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        error = "cannot write " + path + ": " + SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) error = "cannot write " + path + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
