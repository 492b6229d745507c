// The game's sprites as the art tool lists them: every frame of the manifest as a Sprite over
// its sheet (each sheet loaded once), and every animation as an animator state.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/sprite_manifest.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_animator.h"

namespace engine {

class SpriteLibrary {
  public:
    // Where the art tool writes the list, relative to the assets folder.
    static constexpr const char* kManifestPath = "sprites/manifest.txt";

    // Reads <assetsDir>/sprites/manifest.txt and the sheets it names. On failure the library
    // is left empty and error says what is missing or wrong.
    bool Load(const std::string& assetsDir, std::string& error);
    // What Load would find wrong, found without decoding a picture: the list read and not
    // empty, every sheet it names a whole PNG file within the size the game reads, and every
    // frame inside its sheet. Gives the list read; false with error naming the file.
    static bool Check(const std::string& assetsDir, SpriteManifest& manifest, std::string& error);

    // Null when there is no frame of that name.
    const Sprite* Find(std::string_view frame) const;
    // The animation's frames, rate and looping as a state named after it; false if unknown.
    bool Animation(std::string_view name, AnimationState& out) const;
    size_t frameCount() const { return sprites_.size(); }

  private:
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::map<std::string, AnimationState, std::less<>> animations_;
};

}  // namespace engine
