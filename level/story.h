// The story's beats: the levels after which a narration is told (0: before a new game, the
// last: after the last level). The interface tells a text at each, the narration file holds
// one for each, and the chapters of the room's night end at them.
#pragma once

#include <array>

#include "core/game_config.h"

namespace glimmer {

inline constexpr std::array<int, 11> kNarrationLevels{
    0, 11, 22, 33, 48, 57, 83, 100, 109, 121, GameConfig::maxLevelIndex};

}  // namespace glimmer
