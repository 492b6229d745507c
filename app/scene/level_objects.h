// The level: its root with the map that loads each level, the hero, the beloved and the
// lights of the hero's past lives.
#pragma once

#include "hero/hero_tuning.h"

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
// tools that drive the hero without the rest of the scene (the level solver) use the same,
// and may try another tuning.
void SetUpHeroMotion(Player& player, engine::BoxCollider& box,
                     const HeroTuning& tuning = kHeroTuning);
void SetUpBelovedBox(engine::BoxCollider& box);

}  // namespace glimmer
