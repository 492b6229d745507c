// The level: its root with the map that loads each level, the hero, the beloved and the
// lights of the hero's past lives.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace glimmer {

class AllLights;
class LevelMap;
class Player;
struct SceneArt;

struct LevelObjects {
    engine::GameObject& root;
    LevelMap& map;
    Player& player;
    engine::GameObject& you;
    AllLights& lights;
};

LevelObjects BuildLevelObjects(engine::Scene& scene, const SceneArt& art);

}  // namespace glimmer
