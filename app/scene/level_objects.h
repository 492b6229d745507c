// The level: its root with the map that loads each level, the hero, the beloved and the
// lights of the hero's past lives.
#pragma once

namespace engine {
class BoxCollider;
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

// The hero's body and motion values, and the beloved's contact box, as the scene sets them:
// tools that drive the hero without the rest of the scene (the level solver) use the same.
void SetUpHeroMotion(Player& player, engine::BoxCollider& box);
void SetUpBelovedBox(engine::BoxCollider& box);

}  // namespace glimmer
