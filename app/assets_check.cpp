#include "app/assets_check.h"

#include <filesystem>
#include <vector>

#include "app/scene/data/audio.h"
#include "engine/assets/assets.h"
#include "engine/render/render.h"
#include "level/level_catalog.h"
#include "ui/narration.h"

namespace glimmer {
namespace {

// The sound effects the hero and the interlude play by name.
constexpr const char* kEffects[] = {"walk", "jumps", "jumpe", "clock"};

}  // namespace

std::string MissingAssets() {
    if (std::string problem = engine::Resources::RootProblem(); !problem.empty()) {
        return "no assets folder: " + problem;
    }
    const std::string& root = engine::Resources::Root();
    std::vector<std::string> missing;
    std::error_code ec;
    const char* spriteList = engine::SpriteLibrary::kManifestPath;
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

}  // namespace glimmer
