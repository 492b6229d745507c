/*
 * Moves the beloved to its marker when the flower block arrives, shows it when the level starts
 * and hides it after a delay when the level is left. LevelMap sends the flower block before the
 * start signal, so the position is set before the object is shown.
 */
#include "level/you.h"

#include "core/generic_tools.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "level/game_tool.h"

namespace glimmer {

void You::Awake() {
    using namespace signals;
    connections_.Listen(loadFlower, this, &You::FindAndSetPos);
    connections_.Listen(startLevel, this, &You::StartLevel);
    connections_.Listen(nextLevel, this, &You::ExitLevel);
    connections_.Listen(backMenu, BackMenuStage::leaveLevel, this, &You::ExitLevel);
    connections_.Listen(playerDie, this, &You::ExitLevel);
}

void You::FindAndSetPos(const TileBlock& tiles) {
    transform().set_position(MarkerCellCenter(tiles, selfPosTileBase));
}

void You::StartLevel() {
    gameObject().SetActive(true);
    if (pointLight) GameTool::OpenLight(*pointLight, 1, nullptr);
}

void You::ExitLevel() {
    // activeSelf: the level root may already be hidden by the same signal.
    if (!gameObject().activeSelf()) return;
    // The hiding runs later, when the object may be gone, so the callback holds a reference it can
    // test.
    engine::Ref<engine::GameObject> self(&gameObject());
    auto hide = [self] {
        if (self) self->SetActive(false);
    };
    if (pointLight) {
        GameTool::CloseLight(*pointLight, 1, hide);
    } else {
        GenericTools::DelayFun(GameTool::LightTime, nullptr, hide);
    }
}

}  // namespace glimmer
