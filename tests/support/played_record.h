// A save record with every field away from its default and inside its range, so that a field
// put back to its default, or lost, shows in a comparison.
#pragma once

#include "core/save_data_part.h"

namespace testing_support {

inline glimmer::SaveDataPart PlayedRecord() {
    glimmer::SaveDataPart r;
    r.levelIndex = 57;
    r.bgmVolume = 0.25f;
    r.audVolume = 0.0f;
    r.playerLightSize = 1.75f;
    r.rememerCount = 3;
    r.hadHurt = false;
    r.hadChooseLevel = true;
    r.pledgeSpeed = 2.5f;
    r.jumpPledge = true;
    r.remererLightSize = 0.6f;
    r.remererLightRandColor = true;
    return r;
}

}  // namespace testing_support
