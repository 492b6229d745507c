// Which levels the packaged resources hold, and where each one is.
#pragma once

#include <string>
#include <vector>

#include "core/language.h"

namespace glimmer {

// The resource path of a level's text form: "Levels/7".
std::string LevelResourcePath(int index);
// The indices from 1 to the last level whose file is there, in order.
std::vector<int> LevelsMade();
// "1 to 10", "1 to 8, 10 and 12 to 14", or "none".
std::string DescribeLevels(const std::vector<int>& levels);

// The words a level's file has for the player, as written there; empty where the file gives
// none, or is missing or damaged.
struct LevelHeading {
    std::string title;
    std::string hint;
};
// In English the words are the "title.en" and "hint.en" lines, never the Chinese ones.
LevelHeading ReadLevelHeading(int index, Language language);
LevelHeading ReadLevelHeading(int index);
// The header keys of a level's title and hint in a language: "title", "title.en", ...
std::string HeadingKey(const char* key, Language language);

}  // namespace glimmer
