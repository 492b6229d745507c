// Refining a way: its needless changes of input folded away, each change left moved to the
// middle of the steps where it still works, and the result still a way.
#include "devtools/solver/way_refine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/solver/level_solver.h"
#include "solver_support.h"

namespace {

using namespace glimmer::solver;

glimmer::LevelFile Floor(const char* standRow, const char* floorRow) {
    std::string rows = "################################\n";
    for (int r = 1; r < glimmer::LevelFile::kHeight - 3; ++r)
        rows += "#..............................#\n";
    return testing_support::Room(rows + standRow + "\n" + floorRow + "\n" +
                                 "################################\n");
}

// Right from the first step, the jump held for jumpSteps from step jumpAt, with the stick let
// go for a few steps at blipAt (none when negative); on until she is reached.
std::vector<StepInput> Way(LevelSim& sim, int jumpAt, int jumpSteps, int blipAt) {
    std::vector<StepInput> out;
    HeroState s = sim.Spawn();
    for (int step = 0; step < 1500; ++step) {
        StepInput in{1, step >= jumpAt && step < jumpAt + jumpSteps};
        if (blipAt >= 0 && step >= blipAt && step < blipAt + 3) in.lr = 0;
        out.push_back(in);
        const StepOutcome o = sim.Step(s, in);
        if (o == StepOutcome::reached) return out;
        if (o == StepOutcome::died) return {};
    }
    return {};
}

TEST(WayRefineTest, FoldsWhatTheWayDoesNotNeedAndCentresWhatItDoes) {
    struct Case {
        const char* name;
        const char* stand;
        const char* floor;
        int jumpAt, jumpSteps, blipAt;
        int changes;  // after refining
    };
    const Case cases[] = {
        // Over flat ground neither the hop nor the pause is needed: one change is left.
        {"a walk with a hop and a pause", "#.S...........Y................#",
         "################################", 20, 8, 60, 1},
        // Over spikes the jump stays, pressed where it has the most room either way.
        {"a jump over spikes, pressed early", "#.S.....................Y......#",
         "#########^^#####################", 50, 25, -1, 3},
    };
    for (const Case& c : cases) {
        LevelSim sim(Floor(c.stand, c.floor));
        const std::vector<StepInput> way = Way(sim, c.jumpAt, c.jumpSteps, c.blipAt);
        ASSERT_FALSE(way.empty()) << c.name << ": the way written for it does not work";
        const std::vector<StepInput> refined = Refine(sim, way, 0);
        EXPECT_TRUE(Replays(sim, refined)) << c.name;
        EXPECT_EQ(static_cast<int>(Changes(refined).size()), c.changes) << c.name;
        const Difficulty before = Measure(sim, way, 0), after = Measure(sim, refined, 0);
        EXPECT_GE(after.narrowestMargin, before.narrowestMargin) << c.name;
        // Written by hand, each is tight somewhere; refined, every change has more room.
        EXPECT_GT(after.tolerance, before.tolerance) << c.name;
    }
}

TEST(WayRefineTest, SettlesAWayAtTheStepThatReachesHerAndRefusesOneThatDies) {
    {
        LevelSim sim(Floor("#.S...........Y................#", "################################"));
        // Walking right reaches her; the extra steps are cut, the missing ones held on.
        std::vector<StepInput> walk(400, StepInput{1, false});
        auto settled = Settle(sim, walk, 0);
        ASSERT_TRUE(settled);
        EXPECT_LT(settled->size(), walk.size());
        EXPECT_TRUE(Replays(sim, *settled));
        std::vector<StepInput> start(settled->begin(), settled->begin() + 20);
        EXPECT_FALSE(Settle(sim, start, 0)) << "no grace: stops where the inputs do";
        auto held = Settle(sim, start, 400);
        ASSERT_TRUE(held);
        EXPECT_EQ(*held, *settled);
        // Walking left, into the wall, never gets there.
        EXPECT_FALSE(Settle(sim, std::vector<StepInput>(50, StepInput{-1, false}), 100));
    }
    LevelSim sim(Floor("#.S...........Y................#", "#########^^#####################"));
    EXPECT_FALSE(Settle(sim, std::vector<StepInput>(400, StepInput{1, false}), 0))
        << "walked into the spikes";
}

}  // namespace
