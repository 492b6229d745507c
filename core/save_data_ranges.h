// The range of every setting and of the level index, one table for both the settings panel's
// sliders and the check of a record read from disk.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_config.h"
#include "core/save_data_part.h"

namespace glimmer {

struct SaveDataRange {
    std::string_view name;  // a field of SaveDataPart
    float min;
    float max;
};

// Fields missing here take every value of their type: the flags, and the version (a later
// version is kept as read, an earlier one is upgraded).
inline constexpr std::array<SaveDataRange, 7> kSaveDataRanges{{
    // 0: no game started yet; then the levels.
    {"levelIndex", 0, GameConfig::maxLevelIndex},
    {"bgmVolume", 0, 1},
    {"audVolume", 0, 1},
    {"playerLightSize", 0.5f, 2},
    {"rememerCount", 0, 32},
    // Below this the pledge fills so slowly that it holds the player for minutes; 0 for ever.
    {"pledgeSpeed", 0.5f, 3},
    {"remererLightSize", 0.5f, 2},
}};

// The range of the field called name; every name in kSaveDataRanges has one.
const SaveDataRange& RangeOf(std::string_view name);

// Brings every field of the table into its range: a value below or above goes to the nearer
// end, a NaN to the field's default. Returns one line per field changed ("pledgeSpeed 0 ->
// 0.5"); the other fields are left as they are.
std::vector<std::string> ClampToRanges(SaveDataPart& record);

}  // namespace glimmer
