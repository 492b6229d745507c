// Game time as behaviours read it, from the running engine's clock.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void set_timeScale(float scale);
    static uint64_t frameCount();
};

}  // namespace engine
