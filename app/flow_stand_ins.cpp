#include "app/flow_stand_ins.h"

#include "core/generic_msg.h"
#include "core/save_data.h"

namespace glimmer {

// The launcher writes the save only where the start menu would: a new game begins at level 1,
// and a level given at start is chosen as the level chooser chooses. A saved level past those
// made so far stays saved; LevelMap finds it missing and the player is told.
void LevelLauncher::Start() {
    SaveDataPart& data = SaveData::Data();
    const int chosen = level > 0 ? level : data.levelIndex > 0 ? data.levelIndex : 1;
    if (data.levelIndex != chosen) {
        data.levelIndex = chosen;
        SaveData::Save();
    }
    GenericMsg<>::Trigger(GenericSign::level_swear);
}

}  // namespace glimmer
