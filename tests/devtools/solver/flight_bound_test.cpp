// The bound on one flight against the real controller: no flight it makes, over any ground,
// under any tuning, goes farther across than the bound says, and its farthest jump comes
// close to it.
#include "devtools/solver/flight_bound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "devtools/solver/level_sim.h"
#include "engine/loop/loop.h"
#include "solver_support.h"

namespace {

using glimmer::HeroTuning;
using glimmer::kHeroTuning;
using glimmer::LevelFile;
using glimmer::Player;
using namespace glimmer::solver;

const float kStep = engine::Time::fixedDeltaTime();
constexpr float kDepth = 22;

HeroTuning With(void (*change)(HeroTuning&)) {
    HeroTuning t = kHeroTuning;
    change(t);
    return t;
}

// Ledges to drop from and jump to, walls to meet in the air and to slide down, a low ceiling
// to bump into; she is out of his way.
LevelFile Rough() {
    return testing_support::Room(
        "################################\n"
        "#.............................Y#\n"
        "#...........................####\n"
        "#..............................#\n"
        "#....####......................#\n"
        "#..............................#\n"
        "#..............######..........#\n"
        "#..............................#\n"
        "#.........#.............#......#\n"
        "#.........#.............#......#\n"
        "####......#.............#......#\n"
        "#.........######...............#\n"
        "#..........................#...#\n"
        "#.S.....###........#####...#...#\n"
        "#######.......####.........#...#\n"
        "#..............................#\n"
        "################################\n"
        "################################\n");
}

engine::Vector2 Centre(const HeroState& s) {
    return s.position.xy();
}

struct Worst {
    float margin = std::numeric_limits<float>::infinity();  // bound less distance, least
    std::string where;
};

// Plays inputs from the spawn (back to it after a death) and holds every position to the
// bound from the last step he started standing: the step starts in which he is idle, the
// spawn among them. The step that lands him moves him as the next flight's first.
template <typename Inputs>
Worst Fly(LevelSim& sim, const FlightBound& bound, int steps, Inputs next) {
    Worst worst;
    HeroState s = sim.Spawn();
    engine::Vector2 from = Centre(s);
    for (int step = 0; step < steps; ++step) {
        const Player::JumpState was = s.js;
        if (was == Player::JumpState::idle) from = Centre(s);
        const StepOutcome outcome = sim.Step(s, next(step, s));
        if (outcome != StepOutcome::going || s.position.y < -20) {
            s = sim.Spawn();
            from = Centre(s);
            continue;
        }
        if (was == Player::JumpState::fall && s.js == Player::JumpState::idle) continue;
        const engine::Vector2 d = Centre(s) - from;
        const float margin = bound.AcrossAt(d.y) - std::fabs(d.x);
        if (margin < worst.margin) {
            worst.margin = margin;
            worst.where = "step " + std::to_string(step) + ": " + std::to_string(d.x) +
                          " across at " + std::to_string(d.y) + " up";
        }
    }
    return worst;
}

// Inputs at random, each held for a while; the same every run.
struct RandomInputs {
    uint32_t seed;
    int left = 0;
    StepInput held;
    StepInput operator()(int, const HeroState&) {
        if (left-- <= 0) {
            seed = seed * 1664525u + 1013904223u;
            held = {static_cast<int>(seed >> 28) % 3 - 1, ((seed >> 20) & 3) != 0};
            left = static_cast<int>((seed >> 8) % 40);
        }
        return held;
    }
};

TEST(FlightBoundTest, NoFlightOfTheControllerGoesFartherThanTheBound) {
    struct Case {
        const char* tuning;
        HeroTuning t;
    };
    const Case tunings[] = {
        {"the game's", kHeroTuning},
        {"a faster run",
         With([](HeroTuning& t) { t.speedLimitLow.x = -7, t.speedLimitHigh.x = 7; })},
        {"a quick start", With([](HeroTuning& t) { t.runAcceleration = 1.2f; })},
        {"a sharp turn", With([](HeroTuning& t) { t.runBraking = 2.5f; })},
        {"a floaty jump", With([](HeroTuning& t) {
             t.gravity = 0.2f;
             t.speedLimitLow.y = -4;
         })},
        {"a long jump", With([](HeroTuning& t) { t.heldJumpSteps = 40; })},
        {"a jump all crouch", With([](HeroTuning& t) { t.heldJumpSteps = t.tappedJumpSteps = 1; })},
        // Nothing rises, so no landing keeps a speed up, and a walk off an edge at a run is
        // the longest flight there is.
        {"no jump at all", With([](HeroTuning& t) {
             t.speedLimitHigh.y = 0;
             t.heldJumpSteps = t.tappedJumpSteps = 1;
         })},
    };
    const LevelFile rooms[] = {Rough(),
                               testing_support::OpenRoom("#.S...........................Y#\n"
                                                         "################################\n"
                                                         "################################\n")};
    for (const Case& c : tunings) {
        const auto bound = FlightBound::Of(c.t, kStep, kDepth);
        ASSERT_TRUE(bound) << c.tuning;
        for (size_t room = 0; room < std::size(rooms); ++room) {
            LevelSim sim(rooms[room], c.t);
            for (uint32_t seed : {1u, 2u, 3u}) {
                const Worst worst = Fly(sim, *bound, 3000, RandomInputs{seed});
                EXPECT_GE(worst.margin, 0) << c.tuning << " tuning, room " << room << ", seed "
                                           << seed << ", " << worst.where;
            }
            // Run up, jump and hold on; and walk off the ledges at a run, never jumping.
            for (int lr : {1, -1}) {
                for (int runUp : {0, 5, 30, 90}) {
                    auto leap = [&](int step, const HeroState&) {
                        return StepInput{lr, (step / 90) % 2 == 0 && step % 90 >= runUp};
                    };
                    const Worst worst = Fly(sim, *bound, 1500, leap);
                    EXPECT_GE(worst.margin, 0) << c.tuning << " tuning, room " << room
                                               << ", leaping " << lr << ", " << worst.where;
                }
            }
        }
    }
}

// From a run along a flat floor, a jump held to the end, the stick held on: how far it
// carries him before he lands, and how much lower (or higher) his centre is then.
engine::Vector2 FarthestJump(const HeroTuning& t) {
    LevelSim sim(testing_support::OpenRoom("#.S...........................Y#\n"
                                           "################################\n"
                                           "################################\n"),
                 t);
    HeroState s = sim.Spawn();
    for (int i = 0; i < 40; ++i) sim.Step(s, {1, false});
    const engine::Vector2 from = Centre(s);
    sim.Step(s, {1, true});
    while (s.js != Player::JumpState::idle) sim.Step(s, {1, true});
    return Centre(s) - from;
}

TEST(FlightBoundTest, TheFarthestJumpComesCloseToTheBound) {
    const HeroTuning tunings[] = {
        kHeroTuning,
        With([](HeroTuning& t) { t.speedLimitLow.x = -7, t.speedLimitHigh.x = 7; }),
        With([](HeroTuning& t) { t.heldJumpSteps = 40; }),
    };
    for (const HeroTuning& t : tunings) {
        const auto bound = FlightBound::Of(t, kStep, kDepth);
        ASSERT_TRUE(bound);
        const engine::Vector2 jump = FarthestJump(t);
        EXPECT_LE(jump.x, bound->AcrossAt(jump.y)) << "running at " << t.speedLimitHigh.x;
        // A quarter of a cell over at most: what the controller could do but this jump does
        // not (keep a fall speed from a landing, snap to a wall).
        EXPECT_LT(bound->AcrossAt(jump.y), jump.x + 0.25f) << "running at " << t.speedLimitHigh.x;
    }
    // The game's: over five spikes, not six, from and to edges he can stand over by his
    // body's half width less the skin (the cast down is that wide), standing a little higher
    // or lower each time.
    const engine::Vector2 jump = FarthestJump(kHeroTuning);
    const float overhang = 2 * (LevelSim(Rough()).Boxes().body.x - Player::skin);
    EXPECT_GT(jump.x, 5 - overhang);
    EXPECT_LT(FlightBound::Of(kHeroTuning, kStep, kDepth)->AcrossAt(jump.y - 0.2f), 6 - overhang);
}

TEST(FlightBoundTest, HigherThanAFlightRisesItGoesNowhereAndDeeperThanBuiltItSaysNothing) {
    const auto bound = FlightBound::Of(kHeroTuning, kStep, kDepth);
    ASSERT_TRUE(bound);
    // A held jump rises 3.26 and a walk off an edge does not rise.
    EXPECT_GT(bound->AcrossAt(3.2f), 0);
    EXPECT_LT(bound->AcrossAt(3.4f), 0);
    // The lower he comes down, the longer he flies.
    EXPECT_LT(bound->AcrossAt(-1), bound->AcrossAt(-3));
    EXPECT_TRUE(std::isinf(bound->AcrossAt(-kDepth - 1)));
}

TEST(FlightBoundTest, NoBoundWhereNothingBringsHimDownOrHisRunHasNoLimit) {
    const HeroTuning tunings[] = {
        With([](HeroTuning& t) { t.gravity = 0; }),
        With([](HeroTuning& t) { t.gravity = -0.1f; }),
        With([](HeroTuning& t) { t.speedLimitLow.y = 0; }),
        With([](HeroTuning& t) { t.runAcceleration = -0.1f; }),
        With([](HeroTuning& t) { t.runBraking = -0.1f; }),
    };
    for (const HeroTuning& t : tunings) {
        EXPECT_FALSE(FlightBound::Of(t, kStep, kDepth))
            << "gravity " << t.gravity << ", fall " << t.speedLimitLow.y << ", run "
            << t.runAcceleration << "/" << t.runBraking;
    }
    EXPECT_FALSE(FlightBound::Of(kHeroTuning, 0, kDepth));
}

}  // namespace
