// The bound on the hero's reach: how high he can rise above where he stood, and the places
// to stand it finds, which alone may raise it.
#include "devtools/solver/reach_bound.h"

#include <gtest/gtest.h>

#include <string>

#include "devtools/solver/jump_reach.h"
#include "solver_support.h"

namespace {

using glimmer::HeroTuning;
using glimmer::kHeroTuning;
using namespace glimmer::solver;

constexpr float kStep = 0.02f;

TEST(ReachBoundTest, RisesNoLessThanAHeldJumpOrWhatACeilingLeavesInHisSpeed) {
    HeroTuning crouchOnly = kHeroTuning;  // a jump that is all crouch never rises
    crouchOnly.heldJumpSteps = 1;
    crouchOnly.tappedJumpSteps = 1;
    // Landing under a ceiling keeps 5.5 - 0.45 = 5.05: a step on the ground at that, then a
    // fall from it, 5.05 + 4.6 + ... + 0.1 (12 steps), each over a 50th of a second.
    float kept = 5.05f * kStep;
    for (int k = 0; k < 12; ++k) kept += (5.05f - 0.45f * static_cast<float>(k)) * kStep;
    struct Case {
        const char* name;
        HeroTuning tuning;
        float rise;
    };
    const Case cases[] = {
        {"the game's jump", kHeroTuning, JumpRise(kHeroTuning, true, kStep)},
        {"a jump that never rises", crouchOnly, kept},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(RiseBound(c.tuning, kStep), c.rise + 0.06f, 1e-3f) << c.name;
    }
}

TEST(ReachBoundTest, AShelfCountsAsAPlaceToStandOnlyWhereHisFeetReachItsTop) {
    // A jump a little higher than the game's (3.6 units): a ledge 4 high is within his reach
    // for the cells above it, not for his feet, so the shelf above it stays out of reach.
    HeroTuning high = kHeroTuning;
    high.heldJumpSteps = 28;
    std::string rows = "################################\n";
    for (int r = 1; r < 8; ++r) rows += "#..............................#\n";
    rows +=
        "#.........................Y....#\n"
        "#.......................######.#\n"
        "#..............................#\n"
        "#..............................#\n"
        "#..........####................#\n"
        "#..............................#\n"
        "#..............................#\n"
        "#.S............................#\n"
        "################################\n"
        "################################\n";
    LevelSim sim(testing_support::Room(rows), high);
    EXPECT_TRUE(BeyondReach(sim));
}

}  // namespace
