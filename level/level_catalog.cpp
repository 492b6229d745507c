/*
 * Locates the packaged levels and reads the words they carry for the player. LevelsMade and
 * ReadLevelHeading both go through LevelResourcePath, so the levels listed and the files read
 * share one naming. DescribeLevels turns such a list into a phrase.
 */
#include "level/level_catalog.h"

#include "core/game_config.h"
#include "engine/assets/assets.h"
#include "level/level_file.h"

namespace glimmer {

std::string LevelResourcePath(int index) {
    return "Levels/" + std::to_string(index);
}

std::vector<int> LevelsMade() {
    std::vector<int> made;
    // Each index is looked up, so a gap leaves out that level and the later ones still count.
    for (int index = 1; index <= GameConfig::maxLevelIndex; ++index) {
        if (engine::Resources::Find(LevelResourcePath(index), engine::ResourceKind::Text)) {
            made.push_back(index);
        }
    }
    return made;
}

std::string DescribeLevels(const std::vector<int>& levels) {
    std::vector<std::string> runs;
    // Each pass takes one run of consecutive numbers and i jumps past its end: 1, 2, 3, 5 gives "1
    // to 3" and "5", joined below as "1 to 3 and 5".
    for (size_t i = 0; i < levels.size();) {
        size_t j = i;
        while (j + 1 < levels.size() && levels[j + 1] == levels[j] + 1) ++j;
        runs.push_back(i == j ? std::to_string(levels[i])
                              : std::to_string(levels[i]) + " to " + std::to_string(levels[j]));
        i = j + 1;
    }
    if (runs.empty()) return "none";
    std::string text = runs[0];
    for (size_t k = 1; k < runs.size(); ++k)
        text += (k + 1 == runs.size() ? " and " : ", ") + runs[k];
    return text;
}

std::string HeadingKey(const char* key, Language language) {
    return language == Language::Chinese
               ? std::string(key)
               : std::string(key) + "." + std::string(Languages::Code(language));
}

LevelHeading ReadLevelHeading(int index) {
    return ReadLevelHeading(index, Languages::Current());
}

LevelHeading ReadLevelHeading(int index, Language language) {
    const std::string path = LevelResourcePath(index);
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return {};
    std::string error;
    // The whole file has to parse: a bad grid also leaves the heading empty, and error is dropped.
    const std::optional<LevelFile> level = LevelFile::Parse(*text, path, error);
    if (!level) return {};
    auto line = [&level, language](const char* key) {
        const auto found = level->header.find(HeadingKey(key, language));
        return found == level->header.end() ? std::string() : found->second;
    };
    return {line("title"), line("hint")};
}

}  // namespace glimmer
