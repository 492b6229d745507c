// A text map played in place of the levels: the map pieces' templates, the Ground that builds
// them under the level root, and the MapPlay that binds it.
#pragma once

namespace engine {
class Scene;
}

namespace glimmer {

class Ground;
class MapPlay;
struct LevelObjects;
struct SceneArt;

struct MapObjects {
    Ground& ground;
    MapPlay& play;
};

MapObjects BuildMapObjects(engine::Scene& scene, const SceneArt& art, const LevelObjects& level,
                           int map);

}  // namespace glimmer
