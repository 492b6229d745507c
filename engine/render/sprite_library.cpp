#include "engine/render/sprite_library.h"

#include <fstream>
#include <sstream>

#include "engine/assets/sprite_manifest.h"
#include "engine/base/image.h"
#include "engine/platform/image_files.h"

namespace engine {

bool SpriteLibrary::Load(const std::string& assetsDir, std::string& error) {
    sprites_.clear();
    animations_.clear();
    const std::string manifestPath = assetsDir + "/" + kManifestPath;
    std::ifstream in(manifestPath, std::ios::binary);
    if (!in) {
        error = "no sprite list at " + manifestPath;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    SpriteManifest manifest;
    if (!SpriteManifest::Parse(text.str(), manifest, error)) {
        error = manifestPath + ": " + error;
        return false;
    }

    std::map<std::string, std::shared_ptr<Image>> sheets;
    std::map<std::string, Sprite, std::less<>> sprites;
    for (const SpriteFrame& f : manifest.frames) {
        auto& sheet = sheets[f.file];
        if (!sheet) {
            sheet = std::make_shared<Image>();
            if (!LoadPng(assetsDir + "/" + f.file, *sheet, error)) return false;
        }
        if (f.x < 0 || f.y < 0 || f.width <= 0 || f.height <= 0 || f.x + f.width > sheet->width ||
            f.y + f.height > sheet->height) {
            error = "frame " + f.name + " lies outside " + f.file;
            return false;
        }
        sprites[f.name] = Sprite::Create(sheet, {f.x, f.y, f.width, f.height}, {f.pivotX, f.pivotY},
                                         f.pixelsPerUnit);
    }
    std::map<std::string, AnimationState, std::less<>> animations;
    for (const SpriteAnimation& a : manifest.animations) {
        AnimationState state{a.name, {}, a.framesPerSecond, a.loop};
        for (const std::string& frame : a.frames) state.frames.push_back(sprites.at(frame));
        animations[a.name] = std::move(state);
    }
    sprites_ = std::move(sprites);
    animations_ = std::move(animations);
    return true;
}

const Sprite* SpriteLibrary::Find(std::string_view frame) const {
    auto it = sprites_.find(frame);
    return it == sprites_.end() ? nullptr : &it->second;
}

bool SpriteLibrary::Animation(std::string_view name, AnimationState& out) const {
    auto it = animations_.find(name);
    if (it == animations_.end()) return false;
    out = it->second;
    return true;
}

}  // namespace engine
