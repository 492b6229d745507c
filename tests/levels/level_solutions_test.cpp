// Every level's kept solution, replayed through the whole game: the level asked for must be
// the one played, and the hero must reach the beloved without dying.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/level_replay.h"

namespace {

const std::string kScripts = std::string(GLIMMER_SOURCE_DIR) + "/tests/levels/";

// A minute of play: the longest ways, down three corridors and back, take some 1 600 steps.
constexpr int kMostFrames = 3600;

class LevelSolutionTest : public testing::TestWithParam<int> {};

TEST_P(LevelSolutionTest, ReachesTheBelovedWithoutDying) {
    int level = GetParam();
    auto run = testing_support::ReplayLevel(
        level, kScripts + "solutions/" + std::to_string(level) + ".txt", kMostFrames, false);
    ASSERT_TRUE(run.scriptError.empty()) << run.scriptError;
    // A missing level must not pass as another one that the script happens to solve.
    ASSERT_FALSE(run.loadedLevels.empty()) << "level " << level << " never loaded";
    EXPECT_EQ(run.loadedLevels, std::vector<int>{level});
    EXPECT_EQ(run.arrivals, 1) << "level " << level;
    EXPECT_EQ(run.deaths, 0) << "level " << level;
    EXPECT_TRUE(run.errors.empty()) << (run.errors.empty() ? "" : run.errors.front());
}

// Every kept solution, named by its level.
std::vector<int> KeptSolutions() {
    std::vector<int> levels;
    for (const auto& entry : std::filesystem::directory_iterator(kScripts + "solutions")) {
        if (entry.path().extension() == ".txt") levels.push_back(std::stoi(entry.path().stem()));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

INSTANTIATE_TEST_SUITE_P(KeptSolutions, LevelSolutionTest, testing::ValuesIn(KeptSolutions()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// Three lives lost on the spikes, then the jump over them: the arrival is told once, with
// three memory lights behind, and the game goes on, through the next level's interlude (the
// script holds Space from there), to the next level.
TEST(LevelReplayTest, ThreeDeathsThenTheBelovedPrintsTheLineOnce) {
    auto run = testing_support::ReplayLevel(4, kScripts + "three_lights_level4.txt", 1500, true);
    ASSERT_TRUE(run.scriptError.empty()) << run.scriptError;
    ASSERT_FALSE(run.loadedLevels.empty());
    EXPECT_EQ(run.loadedLevels.front(), 4);
    EXPECT_EQ(run.deaths, 3);
    EXPECT_EQ(run.mostLights, 3u);
    EXPECT_EQ(run.arrivals, 1);
    EXPECT_EQ(run.loadedLevels, (std::vector<int>{4, 5}));
    EXPECT_TRUE(run.errors.empty()) << (run.errors.empty() ? "" : run.errors.front());
}

}  // namespace
