#include "engine/render/sprite_library.h"

#include <fstream>
#include <future>
#include <sstream>
#include <vector>

#include "engine/assets/sprite_manifest.h"
#include "engine/base/image.h"
#include "engine/platform/image_files.h"

namespace engine {

namespace {

// Every sheet the manifest names, each decoded once, the rest all at the same time after the
// first: decoding is most of the game's start-up, and the sheets need nothing of each other,
// but the first decode sets the image library (and its memory) up, which must happen once on
// one thread. The first failure in the manifest's order is the one told.
bool DecodeSheets(const std::string& assetsDir, const SpriteManifest& manifest,
                  std::map<std::string, std::shared_ptr<Image>>& sheets, std::string& error) {
    struct Decode {
        std::string file;
        std::shared_ptr<Image> image = std::make_shared<Image>();
        std::string error;
        std::future<bool> done;
    };
    std::vector<Decode> decodes;
    for (const SpriteFrame& f : manifest.frames) {
        if (sheets.contains(f.file)) continue;
        Decode& d = decodes.emplace_back(Decode{f.file});
        sheets[f.file] = d.image;
    }
    for (size_t i = 0; i < decodes.size(); ++i) {
        Decode& d = decodes[i];
        auto decode = [&d, path = assetsDir + "/" + d.file] {
            return LoadPng(path, *d.image, d.error);
        };
        d.done = std::async(i == 0 ? std::launch::deferred : std::launch::async, decode);
        if (i == 0) d.done.wait();
    }
    bool ok = true;
    for (Decode& d : decodes) {
        if (!d.done.get() && ok) {
            error = d.error;
            ok = false;
        }
    }
    return ok;
}

}  // namespace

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
    if (!DecodeSheets(assetsDir, manifest, sheets, error)) return false;
    std::map<std::string, Sprite, std::less<>> sprites;
    for (const SpriteFrame& f : manifest.frames) {
        const auto& sheet = sheets.at(f.file);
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
