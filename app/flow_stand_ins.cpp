#include "app/flow_stand_ins.h"

#include <algorithm>
#include <string>

#include "core/generic_msg.h"
#include "core/generic_tools.h"
#include "core/save_data.h"
#include "engine/assets/assets.h"
#include "engine/base/base.h"
#include "level/game_config.h"

namespace glimmer {
namespace {

// Saves the level to play next. Past the last level that has been made, the loop begins
// again at the first: the game never waits in an empty room for a level that is not there.
void SaveLevelToPlay(int wanted) {
    int chosen = std::clamp(wanted, 1, GameConfig::maxLevelIndex);
    if (!engine::Resources::Find("Levels/" + std::to_string(chosen), engine::ResourceKind::Text)) {
        engine::Log::Info("level " + std::to_string(chosen) +
                          " is not made yet; the loop begins again at level 1");
        chosen = 1;
    }
    SaveDataPart& data = SaveData::Data();
    if (data.levelIndex != chosen) {
        data.levelIndex = chosen;
        SaveData::Save();
    }
}

}  // namespace

void LevelLauncher::Start() {
    SaveLevelToPlay(level > 0 ? level : SaveData::Data().levelIndex);
    GenericMsg<>::Trigger(GenericSign::level_swear);
}

void InterludeStandIn::Awake() {
    GenericMsg<>::AddReceiver(GenericSign::level_swear, MakeHandler(this, &InterludeStandIn::OnSwear));
}

void InterludeStandIn::OnDestroy() {
    GenericMsg<>::DelReceiver(GenericSign::level_swear, MakeHandler(this, &InterludeStandIn::OnSwear));
}

void InterludeStandIn::OnSwear() {
    SaveLevelToPlay(SaveData::Data().levelIndex);
    GenericTools::DelayFun(1, [] { GenericMsg<>::Trigger(GenericSign::level_swear_end); });
}

}  // namespace glimmer
