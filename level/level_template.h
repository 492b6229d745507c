// Turns a level file into a level template: a root with the tile grids "level" (ground,
// solid), "flower" (the markers, not drawn), "trip" (traps, trigger cells tagged "Trap") and,
// when the tiles have one, "trip glint" (the traps' glint, drawn unlit). A dark room has no
// glint, and its root holds an ambient light of the tiles' dark night.
#pragma once

#include "level/level_file.h"
#include "level/level_tiles.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace glimmer {

engine::GameObject& BuildLevelTemplate(engine::Scene& scene, const LevelFile& level,
                                       const LevelTiles& tiles, const LevelLayers& layers,
                                       int index);

}  // namespace glimmer
