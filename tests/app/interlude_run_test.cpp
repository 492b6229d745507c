// `glimmer --level N --interlude` starts with the pledge interlude: the level comes only once
// the pledge is filled.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/run_process.h"
#include "support/temp_save_folder.h"

namespace {

constexpr const char* kArrival = "Find you,save you,i promise";

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(InterludeRunTest, FillingThePledgeThenTheSolutionReachesTheBeloved) {
    testing_support::TempSaveFolder data;
    const std::string script =
        std::string(GLIMMER_SOURCE_DIR) + "/tests/levels/interlude_level1.txt";
    auto run = testing_support::RunProcess(
        GLIMMER_BINARY, {"--headless", "--frames", "600", "--level", "1", "--interlude",
                         "--data-dir", data.path(), "--input-script", script});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, kArrival), 1u) << run.output;

    // The same walk without filling the pledge never leaves the interlude.
    const std::string walk = data.path() + "/walk.txt";
    std::ofstream(walk) << "98 key down Right\n";
    auto unfilled = testing_support::RunProcess(
        GLIMMER_BINARY, {"--headless", "--frames", "600", "--level", "1", "--interlude",
                         "--data-dir", data.path() + "/2", "--input-script", walk});
    EXPECT_EQ(unfilled.exitCode, 0) << unfilled.output;
    EXPECT_EQ(Count(unfilled.output, kArrival), 0u) << unfilled.output;
}

}  // namespace
