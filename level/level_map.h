// LevelMap: when the interlude ends, loads the level of the saved index in place of the last
// one, broadcasts its "level" and "flower" blocks and starts it.
#pragma once

#include <map>
#include <memory>

#include "engine/scene/scene.h"
#include "level/level_tiles.h"

namespace engine {
class GameObject;
class Tilemap;
}  // namespace engine

namespace glimmer {

class LevelMap : public engine::Behaviour {
public:
    // Scene data: what levels are built from.
    std::shared_ptr<const LevelTiles> tiles;
    LevelLayers layers;

    engine::Ref<engine::GameObject> curLevelGo;
    engine::Ref<engine::Tilemap> map_level;
    engine::Ref<engine::Tilemap> map_flower;
    engine::Ref<engine::Tilemap> map_trip;

    void LoadLevel();
    // The template of a level, read from "Levels/N" once and kept; null (logged) when the
    // resource is missing or malformed.
    engine::GameObject* LevelTemplate(int index);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::map<int, engine::Ref<engine::GameObject>> templates_;
};

}  // namespace glimmer
