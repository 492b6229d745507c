// A tile block: the tile references of one grid over the room, column c, row r (bottom row 0)
// at index c + 32 * r; an empty cell is null. Tiles are compared by identity.
#pragma once

#include <vector>

#include "engine/render/sprite.h"

namespace glimmer {

using TileBlock = std::vector<const engine::Tile*>;

}  // namespace glimmer
