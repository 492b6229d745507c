// GenericTools' camera extents and image loading.
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "core/generic_tools.h"
#include "engine/base/base.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"

namespace glimmer {

// Works out the size of an orthographic view from its half height and aspect, and loads image
// files as sprites.
float GenericTools::HalfWidth(const engine::Camera& cam) {
    return cam.halfHeight * cam.aspect;
}

// With halfHeight 5 and aspect 2 this gives (10, 5, 0).
engine::Vector3 GenericTools::RightUp(const engine::Camera& cam) {
    return {cam.halfHeight * cam.aspect, cam.halfHeight, 0};
}

// Twice those extents, but z is 1: halfHeight 5 and aspect 2 give (20, 10, 1).
engine::Vector3 GenericTools::FullScreen(const engine::Camera& cam) {
    return {2 * cam.halfHeight * cam.aspect, 2 * cam.halfHeight, 1};
}

engine::Sprite GenericTools::ReadSprite(const std::string& path) {
    std::string file = path + ".jpg";
    if (!std::filesystem::is_regular_file(file)) file = path + ".png";
    // Tests whichever name was kept; a directory of that name counts as missing.
    if (!std::filesystem::is_regular_file(file)) {
        throw std::runtime_error("read file no path:" + path);
    }
    auto image = std::make_shared<engine::Image>();
    // A file that exists but fails to load throws this text, not the missing-path one.
    std::string error;
    // The PNG reader takes JPEG files as well.
    if (!engine::LoadPng(file, *image, error)) throw std::runtime_error(error);
    engine::Log::Info("read success " + path);
    return engine::Sprite::Create(std::move(image));
}

}  // namespace glimmer
