#include "level/level.h"

#include "core/generic_msg.h"
#include "engine/scene/scene.h"

namespace glimmer {

void Level::Awake() {
    GenericMsg<>::AddReceiver(GenericSign::level_swear_end, MakeHandler(this, &Level::Show))(
        GenericSign::backMenu, MakeHandler(this, &Level::Hide))(
        GenericSign::level_swear, MakeHandler(this, &Level::Hide));
}

void Level::OnDestroy() {
    GenericMsg<>::DelReceiver(GenericSign::level_swear_end, MakeHandler(this, &Level::Show))(
        GenericSign::backMenu, MakeHandler(this, &Level::Hide))(
        GenericSign::level_swear, MakeHandler(this, &Level::Hide));
}

// The world stays hidden while the menu shows.
void Level::Start() { gameObject().SetActive(false); }

void Level::Show() { gameObject().SetActive(true); }
void Level::Hide() { gameObject().SetActive(false); }

}  // namespace glimmer
