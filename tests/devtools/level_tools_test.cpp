// The level tools as their users run them: what they print and the exit codes they promise.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/input/input_script.h"
#include "level/level_file.h"
#include "support/run_process.h"
#include "support/temp_save_folder.h"

namespace {

using testing_support::RunProcess;

const std::string kLevels = std::string(GLIMMER_SOURCE_DIR) + "/assets/Levels/";

TEST(LevelSolveToolTest, PrintsAScriptWithItsFiguresAndExitsZero) {
    auto run = RunProcess(GLIMMER_LEVEL_SOLVE, {kLevels + "1.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    engine::InputScript script;
    EXPECT_EQ(engine::ParseInputScript(run.output, script), "") << run.output;
    EXPECT_FALSE(script.entries.empty());
    for (const char* figure :
         {"# steps ", "precise inputs ", "narrowest margin ", "next to traps "})
        EXPECT_NE(run.output.find(figure), std::string::npos) << figure << "\n" << run.output;
}

TEST(LevelSolveToolTest, SaysSoAndExitsOneWhenThereIsNoWay) {
    testing_support::TempSaveFolder folder;
    const std::string path = folder.path() + "/sealed.txt";
    std::string rows = "title: sealed\n\n";
    for (int r = 0; r < 18; ++r) {
        if (r == 14) {
            rows += "#S#............................Y\n";
        } else {
            rows += r == 13 || r == 15 ? "###.............................\n"
                                       : "................................\n";
        }
    }
    std::ofstream(path) << rows;
    auto run = RunProcess(GLIMMER_LEVEL_SOLVE, {"--budget", "20000", path});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("unsolvable: no way to the beloved"), std::string::npos)
        << run.output;
}

TEST(LevelSolveToolTest, BadArgumentsAndUnreadableFilesExitTwo) {
    testing_support::TempSaveFolder folder;
    const std::string broken = folder.path() + "/broken.txt";
    std::ofstream(broken) << "title: short\n\n#..#\n";
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{}, "no level file given"},
        {{"--budget", "many", kLevels + "1.txt"}, "--budget takes a positive number"},
        {{"--frobnicate", kLevels + "1.txt"}, "unknown option --frobnicate"},
        {{kLevels + "1.txt", kLevels + "2.txt"}, "one level file at a time"},
        {{folder.path() + "/missing.txt"}, "cannot read"},
        {{broken}, "broken.txt:"},
    };
    for (const Case& c : cases) {
        auto run = RunProcess(GLIMMER_LEVEL_SOLVE, c.args);
        EXPECT_EQ(run.exitCode, 2) << c.says << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.says << "\n" << run.output;
    }
}

TEST(LevelGenerateToolTest, WritesTheSameRoomForTheSameSeedAndItsSolution) {
    testing_support::TempSaveFolder folder;
    const std::string a = folder.path() + "/a.txt", b = folder.path() + "/b.txt";
    const std::string way = folder.path() + "/way.txt";
    auto first = RunProcess(GLIMMER_LEVEL_GENERATE,
                            {"--difficulty", "2", "--seed", "12", "--solution", way, a});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    auto second = RunProcess(GLIMMER_LEVEL_GENERATE, {"--difficulty", "2", "--seed", "12", b});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(a), read(b));
    std::string error;
    EXPECT_TRUE(glimmer::LevelFile::Parse(read(a), "a.txt", error)) << error;
    engine::InputScript script;
    EXPECT_EQ(engine::ParseInputScript(read(way), script), "");
    EXPECT_FALSE(script.entries.empty());

    auto bad = RunProcess(GLIMMER_LEVEL_GENERATE, {"--difficulty", "11", "--seed", "1"});
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
    EXPECT_NE(bad.output.find("--difficulty takes 1 to 10"), std::string::npos) << bad.output;
}

}  // namespace
