#include "level/level.h"

#include "core/generic_msg.h"
#include "engine/scene/scene.h"
#include "level/level_map.h"

namespace glimmer {

void Level::Awake() {
    GenericMsg<>::AddReceiver(GenericSign::level_swear_end, MakeHandler(this, &Level::Show))(
        GenericSign::backMenu, MakeHandler(this, &Level::Hide))(GenericSign::level_swear,
                                                                MakeHandler(this, &Level::Hide));
}

void Level::OnDestroy() {
    GenericMsg<>::DelReceiver(GenericSign::level_swear_end, MakeHandler(this, &Level::Show))(
        GenericSign::backMenu, MakeHandler(this, &Level::Hide))(GenericSign::level_swear,
                                                                MakeHandler(this, &Level::Hide));
}

// The world stays hidden while the menu shows.
void Level::Start() {
    gameObject().SetActive(false);
}

// A level that could not be loaded leaves nothing to play: no empty room, no hero and beloved
// standing in it. LevelMap sits on the same object and, added first, has loaded by now.
void Level::Show() {
    if (auto* map = gameObject().GetComponent<LevelMap>(); map && !map->levelReady()) return;
    gameObject().SetActive(true);
}
void Level::Hide() {
    gameObject().SetActive(false);
}

}  // namespace glimmer
