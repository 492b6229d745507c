#include "app/map_play.h"

#include "core/generic_tools.h"
#include "hero/player.h"
#include "level/game_tool.h"
#include "level/ground.h"

namespace glimmer {

void MapPlay::Awake() {
    connections_.Listen(signals::nextLevel, this, &MapPlay::PlayAgain);
}

// After the level root's own first frame, which hides it.
void MapPlay::Start() {
    Play();
}

void MapPlay::Play() {
    if (!ground || !ground->LoadLevel(map)) return;
    // The hero wakes where the map put him, after each death too.
    if (player) player->originPos = player->transform().position();
    if (levelRoot) levelRoot->SetActive(true);
    signals::startLevel.Trigger();
}

void MapPlay::PlayAgain() {
    engine::Ref<MapPlay> self(this);
    GenericTools::DelayFun(GameTool::LightTime, nullptr, [self] {
        if (self) self->Play();
    });
}

}  // namespace glimmer
