// PNG files through SDL_image.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <vector>

#include "engine/base/png_header.h"
#include "engine/platform/image_files.h"
#include "engine/platform/sdl/sdl_memory.h"
#include "engine/platform/sdl/surface_image.h"

namespace engine {

namespace {

// The size from the file's header, before the decoder is given a picture it cannot hold.
bool CheckPngSize(const std::string& path, std::string& error) {
    std::vector<uint8_t> head(kPngSizeBytes);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot read " + path + ": there is no such file";
        return false;
    }
    // The read fills the buffer before the resize cuts it to the bytes that came, so a file
    // shorter than the header reaches ReadPngSize at its true length and not padded out with
    // zeros.
    head.resize(std::fread(head.data(), 1, head.size(), file));
    std::fclose(file);
    PixelSize size;
    if (std::string why; !ReadPngSize(head, size, why)) {
        error = "cannot read " + path + ": " + why;
        return false;
    }
    return true;
}

}  // namespace

// The header is checked before IMG_Load, so a file that fails the check is never decoded. An error
// from any step names the path.
bool LoadPng(const std::string& path, Image& out, std::string& error) {
    UseKeptSdlMemory();
    if (!CheckPngSize(path, error)) return false;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = "cannot read " + path + ": " + IMG_GetError();
        return false;
    }
    if (!TakeSurfaceAsImage(loaded, out)) {
        error = "cannot convert " + path + ": " + SDL_GetError();
        return false;
    }
    return true;
}

bool SavePng(const std::string& path, const Image& image, std::string& error) {
    UseKeptSdlMemory();
    if (image.empty()) {
        error = "cannot write " + path + ": the image is empty";
        return false;
    }
    // The surface borrows the image's pixels without copying them, so the image must outlive it,
    // and SDL_FreeSurface leaves them alone. The cast is there because SDL takes a non-const
    // pointer. The pitch is in bytes: a row 100 pixels wide takes 400.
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
