// The game-wide signals: keys of the signal bus, of the shared pools and of nothing else.
#pragma once

#include <cstdint>

namespace glimmer {

enum class GenericSign : int32_t {
    backMenu = 0,
    level_swear = 1,
    level_swear_end = 2,
    nextLevel = 3,
    playerDie = 4,
    startLevel = 5,
    loadLevel = 6,
    loadFlower = 7,
    uiInterfaceChange = 8,
    giveUpLife = 9,
    waterPush = 10,
    languageChanged = 11,
};

}  // namespace glimmer
