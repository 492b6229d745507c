#include "app/flow_stand_ins.h"

#include <algorithm>

#include "core/generic_msg.h"
#include "core/generic_tools.h"
#include "core/save_data.h"
#include "level/game_config.h"

namespace glimmer {

void LevelLauncher::Start() {
    SaveDataPart& data = SaveData::Data();
    int chosen = level > 0 ? level : std::max(1, data.levelIndex);
    chosen = std::min(chosen, GameConfig::maxLevelIndex);
    if (data.levelIndex != chosen) {
        data.levelIndex = chosen;
        SaveData::Save();
    }
    GenericMsg<>::Trigger(GenericSign::level_swear);
}

void InterludeStandIn::Awake() {
    GenericMsg<>::AddReceiver(GenericSign::level_swear, MakeHandler(this, &InterludeStandIn::OnSwear));
}

void InterludeStandIn::OnDestroy() {
    GenericMsg<>::DelReceiver(GenericSign::level_swear, MakeHandler(this, &InterludeStandIn::OnSwear));
}

void InterludeStandIn::OnSwear() {
    GenericTools::DelayFun(1, [] { GenericMsg<>::Trigger(GenericSign::level_swear_end); });
}

}  // namespace glimmer
