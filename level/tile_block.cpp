/*
 * Finds a marker tile in a block and turns its cell into a world position.
 */
#include "level/tile_block.h"

#include "core/game_config.h"

namespace glimmer {

engine::Vector3 MarkerCellCenter(const TileBlock& tiles, const engine::Tile* marker) {
    int column = 1, row = 1;
    for (int x = 0; x < GameConfig::mapWidth; ++x) {
        for (int y = 0; y < GameConfig::mapHeight; ++y) {
            size_t index = static_cast<size_t>(x + GameConfig::mapWidth * y);
            // The size test lets a short or empty block fall through to the default cell.
            if (index < tiles.size() && marker && tiles[index] == marker) {
                column = x;
                row = y;
                break;
            }
        }
    }
    // Column 15, row 8 gives (-0.5, -0.5).
    return {static_cast<float>(column) - 15.5f, static_cast<float>(row) - 8.5f, 0};
}

}  // namespace glimmer
