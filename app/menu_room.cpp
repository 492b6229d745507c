#include "app/menu_room.h"

#include "core/game_config.h"
#include "engine/assets/assets.h"
#include "engine/render/render.h"
#include "environment/rain.h"
#include "environment/water_mgr.h"
#include "level/level_catalog.h"
#include "level/level_map.h"

namespace glimmer {

void MenuRoom::Awake() {
    using namespace signals;
    connections_.Listen(level_swear, SwearStage::menuRoom, this, &MenuRoom::Hide);
    connections_.Listen(level_swear_end, SwearEndStage::menuRoom, this, &MenuRoom::Hide);
    connections_.Listen(backMenu, BackMenuStage::menuRoom, this, &MenuRoom::Show);
}

void MenuRoom::Start() {
    if (showAtStart) Show();
}

// In the last stage of backMenu: the root has hidden itself and the rain has ended by the time
// the room comes.
void MenuRoom::Show() {
    if (showing() || !map) return;
    // Quietly none where the room's level is not there (a game with few levels made).
    if (!engine::Resources::Find(LevelResourcePath(roomLevel), engine::ResourceKind::Text)) return;
    const engine::GameObject* level = map->LevelTemplate(roomLevel);
    if (!level) return;
    engine::GameObject& room = scene().Instantiate(*level, &gameObject());
    room.set_name("MenuRoom " + std::to_string(roomLevel));
    room_ = &room;
    for (const auto& actor : actors) {
        if (actor) actor->SetActive(false);
    }
    if (map->curLevelGo && map->curLevelGo->activeSelf()) {
        hiddenLevel_ = map->curLevelGo;
        hiddenLevel_->SetActive(false);
    }
    engine::GameObject* ground = room.FindChild("level");
    auto* tiles = ground ? ground->GetComponent<engine::Tilemap>() : nullptr;
    if (water && tiles) {
        water->CreatWater(
            tiles->GetTilesBlock({0, 0, GameConfig::mapWidth, GameConfig::mapHeight}));
    }
    map->gameObject().SetActive(true);
    if (rain) rain->BeginRain();
}

// A level's own load rebuilds its water; the rain begins again with it.
void MenuRoom::Hide() {
    if (!showing()) return;
    scene().Destroy(*room_);
    room_ = {};
    for (const auto& actor : actors) {
        if (actor) actor->SetActive(true);
    }
    if (hiddenLevel_) hiddenLevel_->SetActive(true);
    hiddenLevel_ = {};
    // The interlude hides the root: the drops still falling go back to their pool. A level
    // shown at once keeps the rain it has just begun.
    if (rain && map && !map->gameObject().activeSelf()) rain->EndRain();
}

}  // namespace glimmer
