// Text maps played through the program: each example map's kept input script reaches the
// beloved; a map that is not there, or one asked for with a level, is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_process.h"

namespace {

testing_support::ProcessResult Glimmer(std::vector<std::string> args) {
    std::vector<std::string> all = {"--headless", "--data-dir",
                                    ::testing::TempDir() + "glimmer-play-map"};
    all.insert(all.end(), args.begin(), args.end());
    return testing_support::RunProcess(GLIMMER_BINARY, all);
}

const std::string kSolutions = std::string(GLIMMER_SOURCE_DIR) + "/tests/maps/solutions/";

class ExampleMapTest : public testing::TestWithParam<int> {};

TEST_P(ExampleMapTest, ItsScriptReachesTheBelovedWithEveryLineBuilt) {
    const std::string map = std::to_string(GetParam());
    auto run =
        Glimmer({"--frames", "600", "--map", map, "--input-script", kSolutions + map + ".txt"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Find you,save you,i promise"), std::string::npos) << run.output;
    // No line of the map was skipped, no number misread.
    EXPECT_EQ(run.output.find("map/" + map + " line"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("float parse fail"), std::string::npos) << run.output;
}

TEST_P(ExampleMapTest, StandingStillNeverReachesTheBeloved) {
    auto run = Glimmer({"--frames", "600", "--map", std::to_string(GetParam())});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Find you,save you,i promise"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Maps, ExampleMapTest, testing::Values(1, 2));

TEST(PlayMapTest, AMapThatIsNotThereIsRefused) {
    auto run = Glimmer({"--frames", "10", "--map", "99"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("there is no map 99 (map/99.txt in the assets)"), std::string::npos)
        << run.output;
}

TEST(PlayMapTest, AMapAndALevelTogetherAreRefused) {
    auto run = Glimmer({"--frames", "10", "--map", "1", "--level", "2"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--map and --level cannot be used together"), std::string::npos)
        << run.output;
}

}  // namespace
