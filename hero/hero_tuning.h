// How the hero moves, as one record: how fast he runs, how high he jumps, how hard he falls.
// The game scene sets him up from it and the level solver works out his reach from it, so a
// change of feel is one edit here.
#pragma once

#include "engine/base/base.h"

namespace glimmer {

struct HeroTuning {
    // x: the fastest run left (low, negative) and right (high); y: the fastest fall (low) and
    // the rise of a jump (high). In units per second.
    engine::Vector2 speedLimitLow;
    engine::Vector2 speedLimitHigh;
    // Per step: gained along the motion (also the start from rest and what is shed without
    // input), and shed while the input opposes the motion.
    float runAcceleration = 0;
    float runBraking = 0;
    // Vertical speed lost per falling step.
    float gravity = 0;
    // Jump length in steps with the jump input held, and once it is released.
    int heldJumpSteps = 0;
    int tappedJumpSteps = 0;
};

// Held to the end a jump clears three tiles, a tap one: rising 24 steps (held) or 9 (tapped)
// at 5.5 units/s, then 0.45 units/s less each step.
inline constexpr HeroTuning kHeroTuning{
    .speedLimitLow = {-4.5f, -9.0f},
    .speedLimitHigh = {4.5f, 5.5f},
    .runAcceleration = 0.3f,
    .runBraking = 0.6f,
    .gravity = 0.45f,
    .heldJumpSteps = 25,
    .tappedJumpSteps = 10,
};

}  // namespace glimmer
