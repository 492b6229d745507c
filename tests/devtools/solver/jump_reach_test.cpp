// The jump's reach as the solver works it out from the hero's tuning: what the game's tuning
// gives, how other tunings change it, and that it is the height the real controller rises.
#include "devtools/solver/jump_reach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_config.h"
#include "devtools/solver/level_sim.h"
#include "engine/loop/loop.h"
#include "solver_support.h"

namespace {

using glimmer::HeroTuning;
using glimmer::kHeroTuning;
using glimmer::Player;
using namespace glimmer::solver;

// The predictions count fixed steps, so they have to use the engine's own step: at 0.02 a step,
// rising at 7 gives 0.14 a step and 3.36 over 24 steps.
const float kStep = engine::Time::fixedDeltaTime();

// Starts from a fresh copy of the game's tuning each time, so a case differs only in what its
// change sets. It takes a plain function pointer, so the lambdas passed in cannot capture.
HeroTuning With(void (*change)(HeroTuning&)) {
    HeroTuning t = kHeroTuning;
    change(t);
    return t;
}

TEST(JumpReachTest, TheGamesJumpClearsThreeCellsHeldAndOneTapped) {
    EXPECT_EQ(JumpReachCells(kHeroTuning, kStep), 3);
    // The false asks for the tapped jump; its rise in units is held between one cell and two, so a
    // tap clears one cell and not the next.
    const float tapped = JumpRise(kHeroTuning, false, kStep);
    EXPECT_GE(tapped, 1);
    EXPECT_LT(tapped, 2);
}

struct ReachCase {
    const char* what;
    HeroTuning tuning;
    // Whole cells for the held jump, rounded down: a rise of 2.64 + 0.28 = 2.92 counts as 2, not
    // 3.
    int reach;
};

TEST(JumpReachTest, AStrongerJumpReachesHigherAndHeavierGravityLower) {
    // 24 rising steps and then what gravity leaves: 3.36 + 1.02, 3.74 + 0.62, 2.64 + 0.28.
    const ReachCase cases[] = {
        {"rising at 7", With([](HeroTuning& t) { t.speedLimitHigh.y = 7; }), 4},
        {"held for 35 steps", With([](HeroTuning& t) { t.heldJumpSteps = 35; }), 4},
        {"gravity 0.9", With([](HeroTuning& t) { t.gravity = 0.9f; }), 2},
        {"a longer tap", With([](HeroTuning& t) { t.tappedJumpSteps = 20; }), 3},
    };
    // The longer tap still expects 3, as with the unchanged tuning, because the reach is that of a
    // held jump.
    for (const ReachCase& c : cases) EXPECT_EQ(JumpReachCells(c.tuning, kStep), c.reach) << c.what;
}

TEST(JumpReachTest, NoJumpRisesNothingAndNoGravityReachesTheCeiling) {
    // The order matters: the checks after the loop pick cases 0 and 3 by index.
    const ReachCase cases[] = {
        {"over within the crouch", With([](HeroTuning& t) { t.heldJumpSteps = 1; }), 0},
        {"no rising speed", With([](HeroTuning& t) { t.speedLimitHigh.y = 0; }), 0},
        {"no rising speed and no gravity", With([](HeroTuning& t) {
             // With neither speed nor gravity the answer is 0, not the ceiling: having no rising
             // speed outweighs having nothing to stop the rise.
             t.speedLimitHigh.y = 0;
             t.gravity = 0;
         }),
         0},
        {"no gravity", With([](HeroTuning& t) { t.gravity = 0; }), glimmer::GameConfig::mapHeight},
        {"gravity too weak to tell", With([](HeroTuning& t) { t.gravity = 1e-9f; }),
         glimmer::GameConfig::mapHeight},
    };
    for (const ReachCase& c : cases) EXPECT_EQ(JumpReachCells(c.tuning, kStep), c.reach) << c.what;
    EXPECT_EQ(JumpRise(cases[0].tuning, true, kStep), 0);
    // The rise itself is infinite without gravity; only the reach in cells is cut to the map's
    // height.
    EXPECT_TRUE(std::isinf(JumpRise(cases[3].tuning, true, kStep)));
}

// Jumps straight up from the spawn in an open room, holding the button or tapping it once;
// the highest he got above where he stood.
float RiseInTheSim(const HeroTuning& tuning, bool held) {
    std::string rows = "################################\n";
    // One ceiling row, kHeight - 4 open rows and the three rows below add up to kHeight.
    for (int r = 1; r < glimmer::LevelFile::kHeight - 3; ++r) {
        rows += "#..............................#\n";
    }
    LevelSim sim(testing_support::Room(rows + "#...S....................Y.....#\n"
                                              "################################\n"
                                              "################################\n"),
                 tuning);
    HeroState s = sim.Spawn();
    const float stood = s.position.y;
    float top = stood;
    for (int i = 0; i < 200; ++i) {
        // A tap is the button down on step 0 alone; the stick stays at 0, so he goes straight up.
        sim.Step(s, {0, held || i == 0});
        // Starting from where he stood, the maximum gives 0 when he never leaves the floor.
        top = std::max(top, s.position.y);
    }
    return top - stood;
}

TEST(JumpReachTest, TheRiseIsTheHeightTheControllerReaches) {
    const HeroTuning tunings[] = {
        kHeroTuning,
        With([](HeroTuning& t) { t.speedLimitHigh.y = 7; }),
        With([](HeroTuning& t) { t.heldJumpSteps = 35; }),
        With([](HeroTuning& t) { t.gravity = 0.9f; }),
        With([](HeroTuning& t) { t.tappedJumpSteps = 4; }),
        // One rising step after the crouch; none at all.
        With([](HeroTuning& t) { t.tappedJumpSteps = Player::kCrouchSteps; }),
        With([](HeroTuning& t) { t.heldJumpSteps = t.tappedJumpSteps = 1; }),
    };
    for (const HeroTuning& t : tunings) {
        for (bool held : {true, false}) {
            // The simulated height is a sum of many float steps, so it is compared within 1e-4
            // rather than exactly.
            EXPECT_NEAR(RiseInTheSim(t, held), JumpRise(t, held, kStep), 1e-4)
                << "rising " << t.speedLimitHigh.y << ", gravity " << t.gravity << ", "
                << (held ? "held " + std::to_string(t.heldJumpSteps)
                         : "tapped " + std::to_string(t.tappedJumpSteps));
        }
    }
}

}  // namespace
