// LevelMap: when the interlude ends, loads the level of the saved index in place of the last
// one, broadcasts its "level" and "flower" blocks and starts it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/signals.h"
#include "engine/scene/scene.h"
#include "level/level_tiles.h"

namespace engine {
class GameObject;
class Tilemap;
}  // namespace engine

namespace glimmer {

// Why a level could not be played.
struct LevelLoadFailure {
    int level = 0;
    bool missing = false;  // no file at all (not made yet); otherwise the file is damaged
    std::string reason;    // as logged
};

class LevelMap : public engine::Behaviour {
  public:
    // Scene data: what levels are built from, and who tells the player when one cannot be
    // loaded.
    std::shared_ptr<const LevelTiles> tiles;
    LevelLayers layers;
    std::function<void(const LevelLoadFailure&)> onLoadFailed;
    // Told once a level is in place and started.
    std::function<void()> onLoaded;
    // Told, before a level's blocks go out, whether its room is dark: what shines of itself
    // in the room (the water) follows it.
    std::function<void(bool dark)> onRoomLight;

    engine::Ref<engine::GameObject> curLevelGo;
    engine::Ref<engine::Tilemap> map_level;
    engine::Ref<engine::Tilemap> map_flower;
    engine::Ref<engine::Tilemap> map_trip;

    // A level that cannot be loaded is logged and reported to onLoadFailed; nothing is raised,
    // so nothing starts and nothing can be won, and the room stays hidden (see levelReady).
    void LoadLevel();
    // Whether the last LoadLevel put a level in place; false before the first.
    bool levelReady() const { return levelReady_; }
    // The template of a level, read from "Levels/N" once and kept; null (logged) when the
    // resource is missing or malformed.
    engine::GameObject* LevelTemplate(int index);

  protected:
    void Awake() override;

  private:
    engine::GameObject* LevelTemplate(int index, LevelLoadFailure& failure, bool& dark);

    struct Kept {
        engine::Ref<engine::GameObject> levelTemplate;
        bool dark = false;
    };
    std::map<int, Kept> templates_;
    bool levelReady_ = false;

    Connections connections_;
};

}  // namespace glimmer
