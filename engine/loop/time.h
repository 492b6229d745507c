// Game time as behaviours read it, from the running engine's clock.
#pragma once

#include <cstdint>

namespace engine {

class Time {
  public:
    static float time();
    // The same time unrounded, as a start to measure from.
    static double timeAsDouble();
    // Scaled game time since start (a timeAsDouble() reading), and whether the seconds have
    // passed since then by the rule that routines' waits follow.
    static float SecondsSince(double start);
    static bool HasPassed(double start, float seconds);
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void set_timeScale(float scale);
    static uint64_t frameCount();
};

}  // namespace engine
