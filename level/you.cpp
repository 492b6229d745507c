#include "level/you.h"

#include "core/generic_msg.h"
#include "core/generic_tools.h"
#include "engine/render/point_light.h"
#include "engine/scene/game_object.h"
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
    int column = 1, row = 1;
    for (int i = 0; i < 32; ++i) {
        for (int j = 0; j < 18; ++j) {
            size_t index = static_cast<size_t>(i + 32 * j);
            if (index < tiles.size() && tiles[index] && tiles[index] == selfPosTileBase) {
                column = i;
                row = j;
                break;
            }
        }
    }
    transform().set_position(
        {static_cast<float>(column) - 15.5f, static_cast<float>(row) - 8.5f, 0});
}

void You::StartLevel() {
    gameObject().SetActive(true);
    if (pointLight) GameTool::OpenLight(*pointLight, 1, nullptr);
}

void You::ExitLevel() {
    // activeSelf: the level root may already be hidden by the same signal.
    if (!gameObject().activeSelf()) return;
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
