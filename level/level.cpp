#include "level/level.h"

#include "engine/scene/scene.h"
#include "level/level_map.h"

namespace glimmer {

void Level::Awake() {
    using namespace signals;
    connections_.Listen(level_swear_end, SwearEndStage::enterLevel, this, &Level::Show);
    connections_.Listen(backMenu, BackMenuStage::leaveLevel, this, &Level::Hide);
    connections_.Listen(level_swear, SwearStage::beginInterlude, this, &Level::Hide);
}

// The world stays hidden while the menu shows.
void Level::Start() {
    gameObject().SetActive(false);
}

// A level that could not be loaded leaves nothing to play: no empty room, no hero and beloved
// standing in it. The load comes first on the same signal (its stage says so).
void Level::Show() {
    if (auto* map = gameObject().GetComponent<LevelMap>(); map && !map->levelReady()) return;
    gameObject().SetActive(true);
}
void Level::Hide() {
    gameObject().SetActive(false);
}

}  // namespace glimmer
