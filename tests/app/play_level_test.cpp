// The program itself plays a level from the command line, as the README shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_process.h"

namespace {

// Runs the real binary without a window and with its data in the test's temporary folder. The
// caller's arguments follow the fixed ones.
testing_support::ProcessResult Glimmer(std::vector<std::string> args) {
    std::vector<std::string> all = {"--headless", "--data-dir",
                                    ::testing::TempDir() + "glimmer-play"};
    all.insert(all.end(), args.begin(), args.end());
    return testing_support::RunProcess(GLIMMER_BINARY, all);
}

const std::string kSolutions = std::string(GLIMMER_SOURCE_DIR) + "/tests/levels/";

// Exit code 0 alone would not prove the arrival, because a run that merely uses up its frames also
// ends with 0. The logged sentence is the proof.
TEST(PlayLevelTest, LevelOneWithItsSolutionReachesTheBeloved) {
    auto run = Glimmer(
        {"--frames", "600", "--level", "1", "--input-script", kSolutions + "solutions/1.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Find you,save you,i promise"), std::string::npos) << run.output;
}

TEST(PlayLevelTest, LevelOutOfRangeIsRefused) {
    // 123 is the first number past the last level, 122.
    auto run = Glimmer({"--frames", "10", "--level", "123"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--level takes a level from 1 to 122, not '123'"), std::string::npos)
        << run.output;
}

}  // namespace
