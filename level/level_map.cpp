/*
 * Reads, builds and keeps one template per level index, and puts a copy of it in the scene when
 * the loadLevel stage of the interlude's end is signalled. The index comes from the save data. A
 * failed load returns before the old copy and the grid references are touched. On success the old
 * copy goes first, the grids are then found by child name in the new one, and the room's light is
 * told before the level, flower and start signals go out in that order.
 */
#include "level/level_map.h"

#include <string>

#include "core/game_config.h"
#include "core/save_data.h"
#include "engine/assets/assets.h"
#include "engine/base/base.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "level/level_catalog.h"
#include "level/level_file.h"
#include "level/level_template.h"
#include "level/tile_block.h"

namespace glimmer {
namespace {

constexpr engine::CellBounds kRoom{0, 0, GameConfig::mapWidth, GameConfig::mapHeight};

// A grid that was not found gives one null entry per room cell, so listeners see a room with
// nothing in it.
TileBlock Block(const engine::Ref<engine::Tilemap>& map) {
    return map ? map->GetTilesBlock(kRoom) : TileBlock(kRoom.count(), nullptr);
}

}  // namespace

void LevelMap::Awake() {
    connections_.Listen(signals::level_swear_end, signals::SwearEndStage::loadLevel, this,
                        &LevelMap::LoadLevel);
}

engine::GameObject* LevelMap::LevelTemplate(int index) {
    LevelLoadFailure failure;
    bool dark = false;
    return LevelTemplate(index, failure, dark);
}

engine::GameObject* LevelMap::LevelTemplate(int index, LevelLoadFailure& failure, bool& dark) {
    // A kept entry counts only while its reference still tests true; otherwise the level is read
    // and built again and the entry replaced.
    if (auto found = templates_.find(index);
        found != templates_.end() && found->second.levelTemplate) {
        dark = found->second.dark;
        return found->second.levelTemplate.get();
    }
    failure.level = index;
    std::string path = LevelResourcePath(index);
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        failure.missing = true;
        failure.reason = "level " + std::to_string(index) + ": no resource " + path;
        engine::Log::Error(failure.reason);
        return nullptr;
    }
    std::optional<LevelFile> level = LevelFile::Parse(*text, path + ".txt", failure.reason);
    if (!level) {
        engine::Log::Error(failure.reason);
        return nullptr;
    }
    if (!tiles) tiles = std::make_shared<const LevelTiles>(LevelTiles::Plain());
    engine::GameObject& built = BuildLevelTemplate(scene(), *level, *tiles, layers, index);
    dark = level->Dark();
    templates_[index] = {&built, dark};
    return &built;
}

void LevelMap::LoadLevel() {
    int index = SaveData::Data().levelIndex;
    LevelLoadFailure failure;
    bool dark = false;
    engine::GameObject* levelTemplate = LevelTemplate(index, failure, dark);
    // Set before the early return, so a failure also clears the true left by the level before.
    levelReady_ = levelTemplate != nullptr;
    if (!levelTemplate) {
        if (onLoadFailed) onLoadFailed(failure);
        return;
    }
    if (curLevelGo) scene().Destroy(*curLevelGo);
    engine::GameObject& copy = scene().Instantiate(*levelTemplate, &gameObject());
    curLevelGo = &copy;
    auto grid = [&](const char* name) -> engine::Tilemap* {
        engine::GameObject* child = copy.FindChild(name);
        return child ? child->GetComponent<engine::Tilemap>() : nullptr;
    };
    map_level = grid("level");
    map_flower = grid("flower");
    map_trip = grid("trip");
    if (onRoomLight) onRoomLight(dark);
    signals::loadLevel.Trigger(Block(map_level));
    signals::loadFlower.Trigger(Block(map_flower));
    signals::startLevel.Trigger();
    if (onLoaded) onLoaded();
}

}  // namespace glimmer
