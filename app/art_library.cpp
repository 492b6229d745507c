/*
 * Reads the sprite manifest once, decodes the sheets it names, and then builds sprites and
 * animation states from them on request. Load fills the manifest and a map from file name to
 * shared image; Sprite and State only read these, so Load has to come first. State goes through
 * Sprite for its frames.
 */
#include "app/art_library.h"

#include "engine/assets/resources.h"
#include "engine/base/log.h"

namespace glimmer {

bool ArtLibrary::Load() {
    std::optional<std::string> text = engine::Resources::LoadText("sprites/manifest");
    if (!text) {
        engine::Log::Error("no sprites: sprites/manifest.txt is not in the assets folder");
        return false;
    }
    std::string error;
    if (!engine::SpriteManifest::Parse(*text, manifest_, error)) {
        engine::Log::Error("sprites/manifest.txt: " + error);
        manifest_ = {};
        return false;
    }
    bool ok = true;
    for (const engine::SpriteFrame& frame : manifest_.frames) {
        // Many frames can share a sheet, so each file is decoded once. A failed sheet has an entry
        // too, which stops a second attempt and a second log line.
        if (sheets_.contains(frame.file)) continue;
        std::string path = engine::Resources::Root() + "/" + frame.file;
        auto image = std::make_shared<engine::Image>();
        if (!engine::LoadPng(path, *image, error)) {
            engine::Log::Error(error);
            // One bad sheet doesn't end the loop: frames on the other sheets stay usable although
            // the result is false.
            ok = false;
            image = nullptr;
        }
        sheets_.emplace(frame.file, std::move(image));
    }
    return ok;
}

engine::Sprite ArtLibrary::Sprite(std::string_view name) const {
    const engine::SpriteFrame* frame = manifest_.FindFrame(name);
    if (!frame) return {};
    auto sheet = sheets_.find(frame->file);
    if (sheet == sheets_.end() || !sheet->second) return {};
    return engine::Sprite::Create(sheet->second,
                                  {frame->x, frame->y, frame->width, frame->height},
                                  {frame->pivotX, frame->pivotY}, frame->pixelsPerUnit);
}

engine::AnimationState ArtLibrary::State(std::string_view animation, std::string stateName) const {
    engine::AnimationState state;
    state.name = std::move(stateName);
    if (const engine::SpriteAnimation* anim = manifest_.FindAnimation(animation)) {
        state.framesPerSecond = anim->framesPerSecond;
        state.loop = anim->loop;
        // A frame that can't be resolved still adds an empty sprite, so the later frames keep
        // their place and timing.
        for (const std::string& frame : anim->frames) state.frames.push_back(Sprite(frame));
    }
    return state;
}

}  // namespace glimmer
