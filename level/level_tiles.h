// The tiles a level is built from: ground by neighbour mask, trap spikes, and the two marker
// tiles whose cells the hero and the beloved look for.
#pragma once

#include <array>
#include <memory>

#include "engine/render/render.h"

namespace glimmer {

struct LevelTiles {
    // Index by the ground around a cell: 1 above, 2 right, 4 below, 8 left.
    std::array<std::shared_ptr<const engine::Tile>, 16> ground;
    std::shared_ptr<const engine::Tile> trap;
    std::shared_ptr<const engine::Tile> spawnMarker;
    std::shared_ptr<const engine::Tile> belovedMarker;

    // Tiles without pictures, each a reference of its own: for tests and tools.
    static LevelTiles Plain();
};

// The collision layers of the level's grids.
struct LevelLayers {
    int ground = 0;
    int trap = 0;
};

}  // namespace glimmer
