// Which cells of the loaded room hold something a caption laid over the room must not hide:
// stone, spikes, and the markers (the hero's start, the beloved).
#pragma once

#include <array>
#include <bitset>

#include "core/game_config.h"

namespace glimmer {

class LevelMap;

// Row 0 is the room's top row, as the screen shows it; column 0 its left column.
using RoomMarks = std::array<std::bitset<GameConfig::mapWidth>, GameConfig::mapHeight>;

// The cells of the level the map has loaded; none when it has none.
RoomMarks MarkedCells(const LevelMap& map);

}  // namespace glimmer
