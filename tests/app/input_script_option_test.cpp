/*
 * Checks the --input-script option at two depths. The parser is first called directly for the
 * forms of the option and its messages. Then the built program runs as a child process on script
 * files written to a temporary folder, and its exit code and printed text are judged. Code 2
 * stands for a script that is refused or cannot be found, 0 for a run that played to its end.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"

namespace {

glimmer::ParsedCommandLine Parse(std::vector<std::string_view> args) {
    return glimmer::ParseCommandLine(args);
}

TEST(InputScriptOptionTest, TakesAFileName) {
    EXPECT_EQ(Parse({"--input-script", "demo.txt"}).options.inputScript, "demo.txt");
    EXPECT_EQ(Parse({"--input-script=a b.txt"}).options.inputScript, "a b.txt");
    EXPECT_EQ(Parse({"--input-script"}).error, "--input-script needs a value: --input-script FILE");
    // An empty value after = is told apart from a missing one and gets its own message.
    EXPECT_EQ(Parse({"--input-script="}).error, "--input-script needs a file name");
    EXPECT_NE(glimmer::UsageText().find("--input-script FILE"), std::string::npos);
}

struct ProgramRun {
    // Stays -1 if the program could not be started, a value no normal exit gives.
    int exitCode = -1;
    std::string output;
};

// The string goes through the shell, so a space separates arguments. Error output is merged into
// the same pipe, which lets the tests search one text for messages from either stream.
ProgramRun RunGlimmer(const std::string& arguments) {
    ProgramRun run;
    std::string command = std::string(GLIMMER_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 256> buffer{};
    // Reads until the pipe is closed, before pclose waits for the child; a child with much to
    // print would otherwise block on a full pipe. The buffer has no terminating zero, so n bounds
    // each append.
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) {
        run.output.append(buffer.data(), n);
    }
    int status = pclose(pipe);
    // pclose returns a wait status, not the exit code itself, so the code has to be extracted.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(InputScriptOptionTest, TheGameRefusesAMalformedScriptAndPlaysAGoodOne) {
    const auto seed = ::testing::UnitTest::GetInstance()->random_seed();
    auto dir =
        std::filesystem::temp_directory_path() / ("glimmer_option_test_" + std::to_string(seed));
    std::filesystem::create_directories(dir);
    const std::string bad = (dir / "bad.txt").string();
    const std::string good = (dir / "good.txt").string();
    std::ofstream(bad) << "# walk right\n10 key down Right\n12 touch move 1 5 5\n";
    std::ofstream(good) << "screen 1920 1080\n2 touch down 1 1500 400\n3 touch up 1\n";
    const std::string common =
        "--headless --frames 5 --data-dir " + dir.string() + " --input-script ";

    ProgramRun refused = RunGlimmer(common + bad);
    EXPECT_EQ(refused.exitCode, 2) << refused.output;
    EXPECT_NE(refused.output.find("line 3: touch 1 is not down"), std::string::npos)
        << refused.output;
    EXPECT_NE(refused.output.find(bad), std::string::npos) << refused.output;

    ProgramRun missing = RunGlimmer(common + (dir / "none.txt").string());
    EXPECT_EQ(missing.exitCode, 2) << missing.output;

    ProgramRun played = RunGlimmer(common + good);
    EXPECT_EQ(played.exitCode, 0) << played.output;
    std::filesystem::remove_all(dir);
}

}  // namespace
