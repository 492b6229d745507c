// The game's sprites as the art tool wrote them: the manifest and its sheets, loaded once.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite_manifest.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_animator.h"

namespace glimmer {

class ArtLibrary {
public:
    // Reads "sprites/manifest" and its sheets from the assets folder; false (logged) when the
    // art is missing: the game then runs with invisible sprites rather than not at all.
    bool Load();

    // An empty sprite when the name is unknown.
    engine::Sprite Sprite(std::string_view name) const;
    // The frames of an animation as an animator state.
    engine::AnimationState State(std::string_view animation, std::string stateName) const;

private:
    engine::SpriteManifest manifest_;
    std::map<std::string, std::shared_ptr<engine::Image>, std::less<>> sheets_;
};

}  // namespace glimmer
