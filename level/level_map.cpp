#include "level/level_map.h"

#include <string>

#include "core/generic_msg.h"
#include "core/save_data.h"
#include "engine/assets/assets.h"
#include "engine/base/base.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "level/game_config.h"
#include "level/level_catalog.h"
#include "level/level_file.h"
#include "level/level_template.h"
#include "level/tile_block.h"

namespace glimmer {
namespace {

constexpr engine::CellBounds kRoom{0, 0, GameConfig::mapWidth, GameConfig::mapHeight};

TileBlock Block(const engine::Ref<engine::Tilemap>& map) {
    return map ? map->GetTilesBlock(kRoom) : TileBlock(kRoom.count(), nullptr);
}

}  // namespace

void LevelMap::Awake() {
    GenericMsg<>::AddReceiver(GenericSign::level_swear_end,
                              MakeHandler(this, &LevelMap::LoadLevel));
}

void LevelMap::OnDestroy() {
    GenericMsg<>::DelReceiver(GenericSign::level_swear_end,
                              MakeHandler(this, &LevelMap::LoadLevel));
}

engine::GameObject* LevelMap::LevelTemplate(int index) {
    LevelLoadFailure failure;
    return LevelTemplate(index, failure);
}

engine::GameObject* LevelMap::LevelTemplate(int index, LevelLoadFailure& failure) {
    if (auto found = templates_.find(index); found != templates_.end() && found->second) {
        return found->second.get();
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
    templates_[index] = &built;
    return &built;
}

void LevelMap::LoadLevel() {
    int index = SaveData::Data().levelIndex;
    LevelLoadFailure failure;
    engine::GameObject* levelTemplate = LevelTemplate(index, failure);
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
    GenericMsg<TileBlock>::Trigger(GenericSign::loadLevel, Block(map_level));
    GenericMsg<TileBlock>::Trigger(GenericSign::loadFlower, Block(map_flower));
    GenericMsg<>::Trigger(GenericSign::startLevel);
    if (onLoaded) onLoaded();
}

}  // namespace glimmer
