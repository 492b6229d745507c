// A tile block: the tile references of one grid over the room, column c, row r (bottom row 0)
// at index c + GameConfig::mapWidth * r; an empty cell is null. Tiles are compared by identity.
#pragma once

#include "core/signal_payloads.h"
#include "engine/base/base.h"
#include "engine/render/render.h"

namespace glimmer {

// The world centre of the cell that holds marker: the rightmost marked column wins, at its
// lowest marked row; cell (1, 1) when nothing is marked.
engine::Vector3 MarkerCellCenter(const TileBlock& tiles, const engine::Tile* marker);

}  // namespace glimmer
