#include "level/room_marks.h"

#include "engine/render/render.h"
#include "level/level_map.h"

namespace glimmer {
namespace {

// A grid's cells count up from the room's bottom row; the marks count down from its top.
void Mark(const engine::Ref<engine::Tilemap>& grid, RoomMarks& marks) {
    if (!grid) return;
    for (int y = 0; y < GameConfig::mapHeight; ++y) {
        for (int x = 0; x < GameConfig::mapWidth; ++x) {
            if (grid->GetTile(x, y))
                marks[static_cast<size_t>(GameConfig::mapHeight - 1 - y)].set(
                    static_cast<size_t>(x));
        }
    }
}

}  // namespace

RoomMarks MarkedCells(const LevelMap& map) {
    RoomMarks marks{};
    for (const auto& grid : {map.map_level, map.map_trip, map.map_flower}) Mark(grid, marks);
    return marks;
}

}  // namespace glimmer
