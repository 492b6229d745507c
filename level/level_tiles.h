// The tiles a level is built from: ground by neighbour mask, trap spikes, and the two marker
// tiles whose cells the hero and the beloved look for.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/render.h"

namespace glimmer {

struct LevelTiles {
    // Index by the ground around a cell: 1 above, 2 right, 4 below, 8 left.
    std::array<std::shared_ptr<const engine::Tile>, 16> ground;
    // Other looks of the same ground (cracked, mossy), mixed in per cell; may be empty.
    std::array<std::vector<std::shared_ptr<const engine::Tile>>, 16> groundVariants;
    std::shared_ptr<const engine::Tile> trap;
    // Laid over every trap cell and drawn at full colour, whatever the lights, so that spikes
    // show in the dark; null: traps have no glint.
    std::shared_ptr<const engine::Tile> trapGlint;
    int trapGlintOrder = 0;
    std::shared_ptr<const engine::Tile> spawnMarker;
    std::shared_ptr<const engine::Tile> belovedMarker;
    // The far wall behind the room: pictures the size of the room, centred on it, one picked
    // per level (and mirrored by it). None: the room has no far wall.
    std::vector<engine::Sprite> farWalls;
    int farWallOrder = 0;
    // The night of a dark room, in place of its chapter's: what the light map shows where no
    // light of the hero's, hers or his past lives' reaches.
    engine::Color darkNight{0, 0, 0, 1};

    // The ground tile of a mask for a cell's hash: the plain tile twice as often as each
    // variant, so variants stay an accent.
    const std::shared_ptr<const engine::Tile>& GroundFor(int mask, uint32_t cellHash) const;

    // Tiles without pictures, each a reference of its own: for tests and tools.
    static LevelTiles Plain();
};

// A well-mixed hash of a cell of a level: the same room looks the same every time it loads,
// and neighbouring cells and levels differ.
uint32_t CellHash(int level, int c, int r);

// The collision layers of the level's grids.
struct LevelLayers {
    int ground = 0;
    int trap = 0;
};

}  // namespace glimmer
