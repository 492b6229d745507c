/*
 * Checks the command line at two levels. The parser is called directly with lists of arguments,
 * and its options or its exact error text are compared; the built program is then run through a
 * shell to see that the results reach the user as output and exit codes. The parser tests start no
 * process, so the many wordings are covered there and the program tests look only for key phrases.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"

using glimmer::ParseCommandLine;

namespace {

// Takes a vector so that a test can pass a braced list. The list ends with this call, but its
// views point at string literals, which outlive it.
glimmer::ParsedCommandLine Parse(std::vector<std::string_view> args) {
    return ParseCommandLine(args);
}

TEST(CommandLineTest, AcceptsTheDocumentedOptions) {
    // Mixes the two ways of giving a value, as the next argument and after an equals sign; both
    // must fill the same options.
    auto p = Parse({"--window", "800x600", "--data-dir", "/tmp/d", "--assets=/opt/a", "--seed",
                    "42", "--headless", "--frames", "120", "--fps", "30"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.width, 800);
    EXPECT_EQ(p.options.height, 600);
    EXPECT_EQ(p.options.dataDir, "/tmp/d");
    EXPECT_EQ(p.options.assetsDir, "/opt/a");
    EXPECT_EQ(p.options.seed, 42u);
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.frames, 120);
    EXPECT_EQ(p.options.fps, 30);
    // With no --lang the option stays empty, so the caller can tell "not given" from a language
    // that was chosen.
    EXPECT_EQ(p.options.language, "");
    EXPECT_EQ(Parse({"--lang", "en"}).options.language, "en");
    EXPECT_EQ(Parse({"--lang=zh"}).options.language, "zh");

    auto defaults = Parse({});
    ASSERT_EQ(defaults.error, "");
    EXPECT_EQ(defaults.options.width, 1280);
    EXPECT_EQ(defaults.options.height, 720);
    EXPECT_FALSE(defaults.options.headless);
    EXPECT_TRUE(Parse({"--fullscreen"}).options.fullscreen);
    // The upper-case ending shows that .PNG is accepted as well as .png.
    EXPECT_EQ(Parse({"--headless", "--frames", "2", "--screenshot", "Shot.PNG"}).error, "");
    // One frame is enough for a picture of it.
    EXPECT_EQ(Parse({"--headless", "--frames", "1", "--screenshot", "a.png"}).error, "");

    auto interlude = Parse({"--level", "7", "--interlude"});
    ASSERT_EQ(interlude.error, "");
    EXPECT_EQ(interlude.options.level, 7);
    EXPECT_TRUE(interlude.options.interlude);
    EXPECT_FALSE(Parse({"--level", "7"}).options.interlude);
}

// Whole messages are compared, not parts, so a changed wording in the parser has to be changed
// here too.
TEST(CommandLineTest, MistakesGetAClearMessage) {
    struct Case {
        std::vector<std::string_view> args;
        std::string error;
    };
    // Several rows sit on an edge. 99999999999 is above 4294967295, the largest 32-bit value, and
    // must be refused, not wrapped round. "nan" is neither below 1 nor above 1000, so a check for
    // those two alone would miss it. "shot_png" ends in the right letters but lacks the dot.
    // "--interlude=1" comes with a level, so that its value is the only mistake.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"level3"}, "unexpected argument 'level3'"},
        {{"--frames"}, "--frames needs a value: --frames N"},
        {{"--frames", "ten"}, "--frames takes a whole number of 0 or more, not 'ten'"},
        {{"--frames", "-5"}, "--frames takes a whole number of 0 or more, not '-5'"},
        {{"--seed", "1.5"}, "--seed takes a whole number from 0 to 4294967295, not '1.5'"},
        {{"--seed", "99999999999"},
         "--seed takes a whole number from 0 to 4294967295, not '99999999999'"},
        {{"--window", "big"}, "--window takes a size like 1280x720, not 'big'"},
        {{"--window", "10x10"}, "--window takes a size like 1280x720, not '10x10'"},
        {{"--fps", "0"}, "--fps takes a number from 1 to 1000, not '0'"},
        {{"--fps", "nan"}, "--fps takes a number from 1 to 1000, not 'nan'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--interlude"}, "--interlude goes with --level N"},
        {{"--interlude=1", "--level", "2"}, "--interlude takes no value"},
        {{"--fullscreen", "--window", "800x600"},
         "--fullscreen and --window cannot be used together"},
        {{"--headless"}, "--headless needs --frames N to know when to stop"},
        {{"--data-dir", ""}, "--data-dir needs a folder name"},
        {{"--data-dir="}, "--data-dir needs a folder name"},
        {{"--assets", ""}, "--assets needs a folder name"},
        {{"--font="}, "--font needs a file name"},
        {{"--lang", "fr"}, "--lang takes zh or en, not 'fr'"},
        {{"--lang="}, "--lang takes zh or en, not ''"},
        {{"--lang", "EN"}, "--lang takes zh or en, not 'EN'"},
        {{"--headless", "--frames", "2", "--screenshot", "shot.jpg"},
         "--screenshot writes a PNG picture: give a name ending in .png, not 'shot.jpg'"},
        {{"--headless", "--frames", "2", "--screenshot", "shot"},
         "--screenshot writes a PNG picture: give a name ending in .png, not 'shot'"},
        {{"--headless", "--frames", "2", "--screenshot", "shot_png"},
         "--screenshot writes a PNG picture: give a name ending in .png, not 'shot_png'"},
    };
    // The first argument labels a failure, so every row needs at least one.
    for (const Case& c : cases) {
        EXPECT_EQ(Parse(c.args).error, c.error) << c.args[0];
    }
}

struct ProcessResult {
    int exitCode;
    std::string output;
};

// The arguments go through the shell as one unquoted string, so a space always separates two of
// them. Standard error is joined to standard output because popen reads only the latter, and error
// messages must be caught too.
ProcessResult RunGlimmer(const std::string& args) {
    std::string command = std::string(GLIMMER_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    // Starts at -1, which no normal exit can give, so a program that could not be started never
    // passes for one that ended well.
    ProcessResult result{-1, {}};
    if (!pipe) return result;
    // A line longer than 511 characters arrives in several pieces, and appending them restores it.
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    // Called after the output has been read to its end; it waits for the program and gives a wait
    // status, not the exit code itself.
    int status = pclose(pipe);
    // A program ended by a signal has no exit code and is reported as -1, so a crash fails the
    // checks for 0 and 2.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The frame count is what ends this run, as there is no window to close.
TEST(ProgramTest, HeadlessRunEndsWithSuccess) {
    auto r = RunGlimmer("--headless --frames 120 --data-dir /tmp/glimmer-test-data");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(ProgramTest, BadArgumentExitsWithTwoAndSaysWhy) {
    auto r = RunGlimmer("--frames soon --headless");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--frames takes a whole number"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("glimmer --help"), std::string::npos) << r.output;
}

TEST(ProgramTest, HelpAndVersion) {
    auto help = RunGlimmer("--help");
    EXPECT_EQ(help.exitCode, 0);
    // Searching backwards from position 0 can match only at the very start, so the usage line must
    // come before any other output.
    EXPECT_EQ(help.output.rfind("usage: glimmer", 0), 0u) << help.output;
    auto version = RunGlimmer("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.output.find("微光"), std::string::npos);
}

}  // namespace
