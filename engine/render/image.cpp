/*
 * Holds an image's pixels as rows of four bytes, red, green, blue, alpha, and moves them to and
 * from PNG files through SDL surfaces. Both file functions return false and fill in the error text
 * on failure.
 */
#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

Image::Image(int w, int h, Color fill) : width(w), height(h) {
    // Widened before multiplying, so the byte count is not computed in int.
    rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) SetPixel(x, y, fill);
    }
}

// Maps bytes 0..255 to channels 0..1: 51 gives 0.2.
Color Image::GetPixel(int x, int y) const {
    const uint8_t* p = PixelAt(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, Color c) {
    uint8_t* p = PixelAt(x, y);
    p[0] = Color::ToByte(c.r);
    p[1] = Color::ToByte(c.g);
    p[2] = Color::ToByte(c.b);
    p[3] = Color::ToByte(c.a);
}

bool LoadPng(const std::string& path, Image& out, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = "cannot read " + path + ": " + IMG_GetError();
        return false;
    }
    // This format names a packed 32-bit value; on a little-endian machine its bytes lie in memory
    // as r, g, b, a, the order the image keeps. The output image is untouched until the conversion
    // has succeeded.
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
        // A surface's pitch may exceed width * 4, so rows are copied one by one and any padding is
        // left behind.
        const auto* row = static_cast<const uint8_t*>(converted->pixels) + y * converted->pitch;
        std::copy(row, row + out.width * 4, out.rgba.begin() + static_cast<long>(y) * out.width * 4);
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
    // The surface borrows the image's memory instead of copying it, so the image must outlive it;
    // freeing the surface leaves the pixels alone. The cast is there because SDL takes a non-const
    // pointer.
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
