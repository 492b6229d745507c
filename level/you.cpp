/*
 * Places an object on its marker cell, shows it as a level starts and hides it when the level is
 * left. Awake and OnDestroy must name the same pairs of signal and handler, or a receiver would
 * outlive the object. Leaving is delayed: ExitLevel hands a hide callback to the closing light or
 * to a timer.
 */
#include "level/you.h"

#include "core/generic_msg.h"
#include "core/generic_tools.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "level/game_tool.h"

namespace glimmer {

void You::Awake() {
    GenericMsg<TileBlock>::AddReceiver(GenericSign::loadFlower,
                                       MakeHandler(this, &You::FindAndSetPos));
    GenericMsg<>::AddReceiver(GenericSign::startLevel, MakeHandler(this, &You::StartLevel))(
        GenericSign::nextLevel, MakeHandler(this, &You::ExitLevel))(
        GenericSign::backMenu, MakeHandler(this, &You::ExitLevel))(
        GenericSign::playerDie, MakeHandler(this, &You::ExitLevel));
}

void You::OnDestroy() {
    GenericMsg<TileBlock>::DelReceiver(GenericSign::loadFlower,
                                       MakeHandler(this, &You::FindAndSetPos));
    GenericMsg<>::DelReceiver(GenericSign::startLevel, MakeHandler(this, &You::StartLevel))(
        GenericSign::nextLevel, MakeHandler(this, &You::ExitLevel))(
        GenericSign::backMenu, MakeHandler(this, &You::ExitLevel))(
        GenericSign::playerDie, MakeHandler(this, &You::ExitLevel));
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
    // The callback may run after this call has returned, so it holds a Ref and does nothing if the
    // object is gone by then.
    engine::Ref<engine::GameObject> self(&gameObject());
    auto hide = [self] {
        if (self) self->SetActive(false);
    };
    if (pointLight) {
        GameTool::CloseLight(*pointLight, 1, hide);
    } else {
        // With no light to close, a timer of LightTime runs the same callback.
        GenericTools::DelayFun(GameTool::LightTime, nullptr, hide);
    }
}

}  // namespace glimmer
