// What the game's signals carry. Kept in core beside the signal list, so that the list can
// name every payload without reaching up into the folders that make and read them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/base.h"

namespace engine {
struct Tile;
}  // namespace engine

namespace glimmer {

class PathData;

// The tile references of one grid over the room (level/tile_block.h says how it is laid out).
using TileBlock = std::vector<const engine::Tile*>;
// One life of the hero, shared by him, the memory lights and their pool.
using PathRef = std::shared_ptr<PathData>;
// What to do while the screen is dark (may be empty).
using UiAction = std::function<void()>;

// The hero's feet on the water: the body under `at` is pushed by `force` there and by
// `aheadForce` at `ahead`.
struct WaterPush {
    engine::Vector3 at;
    engine::Vector2 ahead;
    float force = 0;
    float aheadForce = 0;
};

}  // namespace glimmer
