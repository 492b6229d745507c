#include "devtools/solver/jump_reach.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/game_config.h"
#include "hero/player.h"

namespace glimmer::solver {

float JumpRise(const HeroTuning& tuning, bool held, float stepSeconds) {
    const float rise = tuning.speedLimitHigh.y;
    const int length = held ? tuning.heldJumpSteps : tuning.tappedJumpSteps;
    // Steps 1 to kCrouchSteps hold him still; from there to the step after the jump's length
    // (which ends the jump but still rises) he rises at full speed.
    const int64_t risingSteps = int64_t{length} + 1 - Player::kCrouchSteps;
    const float perStep = rise * stepSeconds;
    if (!(perStep > 0) || risingSteps <= 0) return 0;
    float height = 0;
    for (int64_t step = 0; step < risingSteps; ++step) height += perStep;
    // Gravity too weak to change the speed at all (or none) never brings him down.
    if (!(rise - tuning.gravity < rise)) return std::numeric_limits<float>::infinity();
    // Falling, he keeps rising while gravity has not yet eaten the jump's speed.
    for (float speed = rise - tuning.gravity; speed > 0; speed -= tuning.gravity) {
        height += speed * stepSeconds;
    }
    return height;
}

int JumpReachCells(const HeroTuning& tuning, float stepSeconds) {
    const float rise = JumpRise(tuning, true, stepSeconds);
    return static_cast<int>(std::min(std::floor(rise), static_cast<float>(GameConfig::mapHeight)));
}

}  // namespace glimmer::solver
