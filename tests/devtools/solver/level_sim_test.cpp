// The headless hero meets spikes and the beloved with the game's own boxes, and spawns as the
// game spawns him.
#include "devtools/solver/level_sim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene/data/level.h"
#include "core/game_config.h"
#include "solver_support.h"

namespace {

using glimmer::LevelFile;
using namespace glimmer::solver;
namespace hero = glimmer::scene_data::hero;
namespace beloved = glimmer::scene_data::beloved;

// The room's floor is two rows of ground; the rows given are the one he stands in and those
// above it.
LevelFile OpenRoom(const std::string& standRow, const std::string& aboveRow,
                   const std::string& higherRow = "#..............................#") {
    std::string rows = "################################\n";
    for (int r = 1; r < LevelFile::kHeight - 5; ++r) rows += "#..............................#\n";
    return testing_support::Room(rows + higherRow + "\n" + aboveRow + "\n" + standRow + "\n" +
                                 "################################\n"
                                 "################################\n");
}

constexpr float kLeft = glimmer::GameConfig::allTilesBound.x;

// Walks right from the spawn; the last state before the step that ended the walk, and how.
struct Walk {
    HeroState before, after;
    StepOutcome outcome = StepOutcome::going;
};
Walk WalkRight(LevelSim& sim) {
    Walk walk;
    walk.after = sim.Spawn();
    for (int i = 0; i < 600 && walk.outcome == StepOutcome::going; ++i) {
        walk.before = walk.after;
        walk.outcome = sim.Step(walk.after, {1, false});
    }
    return walk;
}

TEST(LevelSimTest, TheHeroSpawnsAtRestOnHisMarker) {
    LevelSim sim(OpenRoom("#...S....................Y.....#", "#..............................#"));
    const HeroState spawn = sim.Spawn();
    EXPECT_FLOAT_EQ(spawn.position.x, kLeft + 4.5f);
    EXPECT_EQ(spawn.js, glimmer::Player::JumpState::idle);
    EXPECT_EQ(spawn.speed.x, 0);
    EXPECT_EQ(spawn.speed.y, 0);
    EXPECT_EQ(spawn.jumpframes, 0);
    EXPECT_FLOAT_EQ(sim.Beloved().x, kLeft + 25.5f);
    // Standing still he stays where he is.
    HeroState s = spawn;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(sim.Step(s, {}), StepOutcome::going);
    EXPECT_NEAR(s.position.x, spawn.position.x, 1e-4);
    EXPECT_NEAR(s.position.y, spawn.position.y, 1e-3);
}

// The least margin at which the hero is near a trap.
float TrapGap(const LevelSim& sim, const HeroState& s) {
    float lo = 0, hi = 16;
    for (int i = 0; i < 40; ++i) {
        const float m = (lo + hi) / 2;
        (sim.NearTrap(s, m) ? hi : lo) = m;
    }
    return hi;
}

TEST(LevelSimTest, HeDiesTheStepHeTouchesASpikeAndIsNearItByTheGapToIt) {
    {
        // A spike standing on the floor in his way.
        LevelSim sim(
            OpenRoom("#.S.......^....Y...............#", "#..............................#"));
        Walk walk = WalkRight(sim);
        ASSERT_EQ(walk.outcome, StepOutcome::died);
        EXPECT_FALSE(sim.NearTrap(walk.before, 0));
        EXPECT_TRUE(sim.NearTrap(walk.after, 0));
        EXPECT_LE(TrapGap(sim, walk.before), walk.after.position.x - walk.before.position.x);
        // Three steps back he is three steps' way further from it.
        HeroState s = sim.Spawn();
        std::vector<HeroState> way;
        while (sim.Step(s, {1, false}) == StepOutcome::going) way.push_back(s);
        ASSERT_GE(way.size(), 4u);
        const HeroState& back = way[way.size() - 4];
        EXPECT_NEAR(TrapGap(sim, back) - TrapGap(sim, way.back()),
                    way.back().position.x - back.position.x, 1e-3);
    }
    {
        // A spike two rows over the one he stands in: he jumps straight up into it.
        LevelSim sim(OpenRoom("#.S.............Y..............#",
                              "#..............................#",
                              "#.^............................#"));
        HeroState before = sim.Spawn(), after = before;
        StepOutcome outcome = StepOutcome::going;
        for (int i = 0; i < 100 && outcome == StepOutcome::going; ++i) {
            before = after;
            outcome = sim.Step(after, {0, true});
        }
        ASSERT_EQ(outcome, StepOutcome::died);
        EXPECT_FALSE(sim.NearTrap(before, 0));
        EXPECT_TRUE(sim.NearTrap(after, 0));
        EXPECT_LE(TrapGap(sim, before), after.position.y - before.position.y);
    }
}

TEST(LevelSimTest, HeReachesTheBelovedTheStepTheirBoxesMeet) {
    // His half width, from the gap to a spike when he stands a known way off it.
    float halfWidth = 0;
    {
        LevelSim sim(
            OpenRoom("#.S.......^....Y...............#", "#..............................#"));
        const HeroState spawn = sim.Spawn();
        halfWidth = kLeft + 10 - spawn.position.x - TrapGap(sim, spawn);
        ASSERT_GT(halfWidth, 0.1f);
    }
    LevelSim sim(OpenRoom("#.S...........Y................#", "#..............................#"));
    Walk walk = WalkRight(sim);
    ASSERT_EQ(walk.outcome, StepOutcome::reached);
    const float meet = sim.Beloved().x - beloved::kBox.x / 2 - halfWidth;
    EXPECT_LT(walk.before.position.x, meet);
    EXPECT_GE(walk.after.position.x, meet - 1e-4f);
}

}  // namespace
