/*
 * Looks over the assets folder in stages and stops at the first one that finds a problem: the
 * folder itself, the files that must be present, the sprite sheets with the names the scene asks
 * for, then the narration texts. A stage answers with one line of text, or an empty string when it
 * has nothing to report, and AssetsProblem passes on the first line it gets. The order matters,
 * since the root path is read only after RootProblem comes back empty.
 */
#include "app/assets_check.h"

#include <filesystem>
#include <vector>

#include "app/scene/data/audio.h"
#include "engine/assets/assets.h"
#include "engine/render/render.h"
#include "level/level_catalog.h"
#include "level/level_tiles.h"
#include "pledge/emotion_kinds.h"
#include "ui/narration.h"

namespace glimmer {
namespace {

// The sound effects the hero and the interlude play by name.
constexpr const char* kEffects[] = {"walk", "jumps", "jumpe", "clock"};

// The frames and animations the scene takes from the sprite sheet by name: without one, its
// object would be drawn as nothing. The tiles' variants, the far walls and the trap's glint are
// taken only where the sheet has them.
constexpr const char* kFrames[] = {"hero.idle.0", "beloved.idle.0", "light.memory", "rain.drop",
                                   "rain.splash", "trap.spikes",    "pledge.bar",   "pledge.clock"};
constexpr const char* kAnimations[] = {"hero.idle", "hero.run",  "hero.jump",
                                       "hero.fall", "hero.land", "beloved.idle"};

std::vector<std::string> FramesNeeded() {
    std::vector<std::string> frames(std::begin(kFrames), std::end(kFrames));
    // The range follows the ground array, so a longer array asks the sheet for more "tile.N"
    // frames, counted from 0.
    for (size_t mask = 0; mask < LevelTiles{}.ground.size(); ++mask)
        frames.push_back("tile." + std::to_string(mask));
    for (size_t kind = 0; kind < kEmotionKinds.size(); ++kind)
        frames.push_back(EmotionSpriteName(kind));
    return frames;
}

// Collects the absent files before answering, so one run names them together, as in "it has no
// walk.wav, clock.wav". Only presence is tested here; the contents are read by the later stages.
std::string MissingFiles(const std::string& root) {
    std::vector<std::string> missing;
    std::error_code ec;
    const char* spriteList = engine::SpriteLibrary::kManifestPath;
    // With an error_code a path that cannot be examined gives false instead of throwing, and so
    // counts as missing.
    if (!std::filesystem::is_regular_file(root + "/" + spriteList, ec))
        missing.push_back(spriteList);
    std::vector<std::string> clips(std::begin(kEffects), std::end(kEffects));
    clips.push_back(scene_data::kMusicClip);
    for (const std::string& clip : clips) {
        if (!engine::Resources::Find(clip, engine::ResourceKind::Clip))
            missing.push_back(clip + ".wav");
    }
    if (LevelsMade().empty()) missing.push_back("Levels/1.txt (no level at all)");
    for (Language language : kLanguages) {
        const std::string narration = NarrationResource(language);
        if (!engine::Resources::Find(narration, engine::ResourceKind::Text))
            missing.push_back(narration + ".txt");
    }
    if (missing.empty()) return {};
    std::string list = missing[0];
    for (size_t i = 1; i < missing.size(); ++i) list += ", " + missing[i];
    return "the assets folder " + root + " is incomplete: it has no " + list;
}

// One bad sheet would leave the library empty and the whole scene unseen.
std::string DamagedSprites(const std::string& root) {
    engine::SpriteManifest manifest;
    // The lookups below use the manifest handed to Check, so they wait until Check has succeeded.
    if (std::string error; !engine::SpriteLibrary::Check(root, manifest, error)) return error;
    const std::string list = root + "/" + engine::SpriteLibrary::kManifestPath;
    for (const std::string& frame : FramesNeeded()) {
        if (!manifest.FindFrame(frame)) return list + " has no frame " + frame;
    }
    for (const char* animation : kAnimations) {
        if (!manifest.FindAnimation(animation))
            return list + " has no animation " + std::string(animation);
    }
    return {};
}

}  // namespace

std::string AssetsProblem() {
    if (std::string problem = engine::Resources::RootProblem(); !problem.empty()) {
        return "no assets folder: " + problem;
    }
    const std::string& root = engine::Resources::Root();
    if (std::string missing = MissingFiles(root); !missing.empty()) return missing;
    if (std::string damaged = DamagedSprites(root); !damaged.empty()) return damaged;
    // RunGame chooses the language only after this check, so the narration of each language has to
    // load.
    for (Language language : kLanguages) {
        std::string error;
        if (!LoadNarrationFile(NarrationResource(language), error)) return error;
    }
    return {};
}

}  // namespace glimmer
