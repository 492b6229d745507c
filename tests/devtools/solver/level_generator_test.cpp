// The generator: a difficulty and a seed name one room, and what it keeps the solver completes.
#include "devtools/solver/level_generator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "solver_support.h"

namespace {

using glimmer::LevelFile;
using namespace glimmer::solver;

TEST(LevelGeneratorTest, ASeedAndADifficultyNameOneRoom) {
    for (int difficulty : {1, 5, 10}) {
        for (uint64_t seed : {1u, 77u}) {
            const std::string once = ProposeRoom(difficulty, seed).ToText();
            EXPECT_EQ(ProposeRoom(difficulty, seed).ToText(), once) << difficulty << " " << seed;
            EXPECT_NE(ProposeRoom(difficulty, seed + 1).ToText(), once)
                << difficulty << " " << seed;
        }
    }
    EXPECT_NE(ProposeRoom(2, 9).ToText(), ProposeRoom(3, 9).ToText());
}

TEST(LevelGeneratorTest, ProposalsAreWalledRoomsWithOneSpawnAndOneBeloved) {
    for (int difficulty = 1; difficulty <= 10; ++difficulty) {
        const LevelFile room = ProposeRoom(difficulty, 5);
        EXPECT_EQ(std::count(room.cells.begin(), room.cells.end(), LevelFile::Cell::Spawn), 1);
        EXPECT_EQ(std::count(room.cells.begin(), room.cells.end(), LevelFile::Cell::Beloved), 1);
        for (int r = 0; r < LevelFile::kHeight; ++r) {
            EXPECT_EQ(room.At(0, r), LevelFile::Cell::Ground) << difficulty;
            EXPECT_EQ(room.At(LevelFile::kWidth - 1, r), LevelFile::Cell::Ground) << difficulty;
        }
        // The text form reads back as the same room.
        std::string error;
        auto again = LevelFile::Parse(room.ToText(), "again", error);
        ASSERT_TRUE(again) << error;
        EXPECT_EQ(again->cells, room.cells);
    }
}

TEST(LevelGeneratorTest, KeepsARoomTheSolverCompletesAndGivesItAgain) {
    GenerateOptions options;
    options.difficulty = 2;
    options.seed = 12;
    options.attempts = 3;
    options.solve.forcedIdleSteps = testing_support::GameSchedule().forcedIdleSteps;
    options.solve.budget = 150'000;
    auto first = Generate(options);
    ASSERT_TRUE(first);
    auto second = Generate(options);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->level.ToText(), first->level.ToText());
    EXPECT_EQ(second->attempt, first->attempt);
    EXPECT_EQ(second->level.header.at("made"), "level_generate --difficulty 2 --seed 12");
    LevelSim sim(first->level);
    EXPECT_TRUE(Replays(sim, first->solution.inputs));
    // A way through a room with ledges is more than a few steps along the floor.
    EXPECT_GT(first->solution.inputs.size(), 50u);
}

}  // namespace
