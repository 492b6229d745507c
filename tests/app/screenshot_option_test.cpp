// --screenshot and --screenshot-at: parsed, checked against the run, and the picture written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "core/save_data.h"
#include "engine/assets/data_directory.h"
#include "engine/base/image.h"
#include "engine/platform/image_files.h"
#include "support/run_process.h"
#include "support/temp_folder.h"

namespace {

// The views point at string literals in these tests, which outlive the call, so whatever the
// parsed result still refers to stays valid while it is checked.
glimmer::ParsedCommandLine Parse(std::vector<std::string_view> args) {
    return glimmer::ParseCommandLine(args);
}

TEST(ScreenshotOptionTest, ParsedAndCheckedAgainstTheRun) {
    auto p =
        Parse({"--headless", "--frames", "10", "--screenshot", "out.png", "--screenshot-at", "4"});
    // Stops here on a parse error, since the option values below mean nothing after one.
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.screenshot, "out.png");
    EXPECT_EQ(p.options.screenshotAt, 4);
    // The two options are accepted in either order, and the last frame itself is a valid choice: 4
    // of 4 passes here, while 4 of 3 is refused below.
    EXPECT_EQ(
        Parse({"--headless", "--frames", "4", "--screenshot-at", "4", "--screenshot", "a.png"})
            .error,
        "");

    struct Case {
        std::vector<std::string_view> args;
        std::string error;
    };
    // The error text is compared whole, so a reworded message must be changed here too. The last
    // two cases also lack --headless and --screenshot, yet expect the complaint about the number:
    // a bad value is reported before the options are checked against one another.
    const std::vector<Case> cases = {
        {{"--screenshot", "a.png"}, "--screenshot needs --headless"},
        {{"--headless", "--frames", "3", "--screenshot-at", "2"},
         "--screenshot-at needs --screenshot FILE.png"},
        {{"--headless", "--frames", "3", "--screenshot", "a.png", "--screenshot-at", "4"},
         "--screenshot-at 4 comes after the last frame (--frames 3)"},
        {{"--headless", "--frames", "0", "--screenshot", "a.png"},
         "--screenshot needs at least one frame"},
        {{"--headless", "--frames", "3", "--screenshot="}, "--screenshot needs a file name"},
        {{"--screenshot-at", "0"}, "--screenshot-at takes a frame number of 1 or more, not '0'"},
        {{"--screenshot-at", "x"}, "--screenshot-at takes a frame number of 1 or more, not 'x'"},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.args).error, c.error) << c.args[0];
    EXPECT_NE(glimmer::UsageText().find("--screenshot-at FRAME"), std::string::npos);
}

class ScreenshotRunTest : public ::testing::Test {
  protected:
    // Fixes the seed, then hands over to RunUnseeded. A test that passes its own --seed, or wants
    // none, calls RunUnseeded directly.
    testing_support::ProcessResult Run(std::vector<std::string> args) {
        args.insert(args.end(), {"--seed", "3"});
        return RunUnseeded(std::move(args));
    }
    // Points the program at the test's temporary folder, so that its save is read and written
    // there and not in the player's own data folder.
    testing_support::ProcessResult RunUnseeded(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", folder_});
        return testing_support::RunProcess(GLIMMER_BINARY, args);
    }
    // A file that cannot be opened gives an empty vector rather than an error, so callers check
    // for emptiness before they compare.
    static std::vector<char> Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Must stay declared before folder_, which is initialised from it; members are initialised in
    // declaration order.
    testing_support::TempFolder temp_{"glimmer-shot"};
    const std::string folder_ = temp_.path().string();
};

TEST_F(ScreenshotRunTest, WritesTheFrameAsAPngOfTheWindowSize) {
    const std::string path = folder_ + "/shot.png";
    auto run = Run({"--headless", "--frames", "5", "--screenshot-at", "2", "--window", "400x300",
                    "--screenshot", path});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    engine::Image picture;
    std::string error;
    ASSERT_TRUE(engine::LoadPng(path, picture, error)) << error;
    EXPECT_EQ(picture.width, 400);
    EXPECT_EQ(picture.height, 300);
    // At 4:3 the room sits between black bars; the room itself is lit night, not black.
    engine::Color bar = picture.GetPixel(200, 5), room = picture.GetPixel(200, 150);
    // A 16:9 room 400 wide is 225 high, which leaves about 37 rows of bar above and below in a
    // window of 300. Row 5 therefore lies in a bar and row 150 in the middle of the room,
    // whichever end rows are counted from.
    EXPECT_EQ(
        engine::Color::ToByte(bar.r) + engine::Color::ToByte(bar.g) + engine::Color::ToByte(bar.b),
        0);
    EXPECT_GT(engine::Color::ToByte(room.b), 0);
}

TEST_F(ScreenshotRunTest, AFileThatCannotBeWrittenFailsTheRun) {
    // The parent folders do not exist, so opening the file fails whatever rights the user has.
    const std::string path = folder_ + "/no/such/folder/shot.png";
    auto run = Run({"--headless", "--frames", "2", "--screenshot", path});
    EXPECT_EQ(run.exitCode, 1);
    // Said once: "cannot write" does not come back inside its own reason.
    size_t first = run.output.find("cannot write " + path);
    ASSERT_NE(first, std::string::npos) << run.output;
    // Searching from first + 1 skips the match already found, so a hit here is a second message.
    EXPECT_EQ(run.output.find("cannot write", first + 1), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The menu's exit, by keys, ends the run at frame 183: the picture of frame 2000 never comes,
// and a caller must not take an old file, or none, for it.
TEST_F(ScreenshotRunTest, ARunThatEndsBeforeThePictureFails) {
    const std::string script = folder_ + "/quit.txt";
    std::ofstream(script) << "170 key down Down\n171 key up Down\n174 key down Down\n"
                             "175 key up Down\n178 key down Down\n179 key up Down\n"
                             "182 key down Enter\n183 key up Enter\n";
    const std::string path = folder_ + "/shot.png";
    // The first round leaves out --screenshot-at, so the picture falls due on the last frame,
    // 2000; the second asks for 1500. Both lie beyond frame 183, and the message has to name the
    // frame that was due.
    for (const char* at : {"", "1500"}) {
        std::vector<std::string> args = {"--headless", "--frames",     "2000", "--input-script",
                                         script,       "--screenshot", path};
        if (*at) args.insert(args.end(), {"--screenshot-at", at});
        auto run = Run(args);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        const std::string frame = *at ? at : "2000";
        EXPECT_NE(run.output.find("glimmer: the game ended at frame 183, before frame " + frame +
                                  "; no screenshot " + path + " was written"),
                  std::string::npos)
            << run.output;
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

}  // namespace

// With coloured memory lights chosen, their colours are random: a headless run without --seed
// still repeats, and another seed shows other colours.
TEST_F(ScreenshotRunTest, TheSameCommandGivesTheSamePicture) {
    // The override comes before Save so that the setting lands in folder_, where the runs below
    // look for it. Forgetting the data and clearing the override afterwards keeps both out of
    // later tests in this process.
    engine::DataDirectory::SetOverride(folder_);
    glimmer::SaveData::ForgetForTesting();
    glimmer::SaveData::Data().remererLightRandColor = true;
    glimmer::SaveData::Save();
    glimmer::SaveData::ForgetForTesting();
    engine::DataDirectory::SetOverride({});
    const std::string save = folder_ + "/sd.save";
    const std::vector<char> savedBytes = Bytes(save);
    // Also catches a save that was not written, since Bytes gives nothing for a missing file.
    ASSERT_FALSE(savedBytes.empty());
    auto shoot = [&](const std::string& name, std::vector<std::string> extra) {
        // Puts the same save back before each run, so that nothing an earlier run stored can
        // change the next picture. The temporary stream is closed at the end of this statement,
        // before the program starts and reads the file.
        std::ofstream(save, std::ios::binary | std::ios::trunc)
            .write(savedBytes.data(), static_cast<std::streamsize>(savedBytes.size()));
        std::vector<std::string> args = {"--headless",
                                         "--frames",
                                         "600",
                                         "--screenshot-at",
                                         "400",
                                         "--level",
                                         "4",
                                         "--input-script",
                                         GLIMMER_SOURCE_DIR "/tests/levels/three_lights_level4.txt",
                                         "--screenshot",
                                         folder_ + name};
        args.insert(args.end(), extra.begin(), extra.end());
        // Run would add a seed of 3 and hide the case under test, a command with no --seed at all.
        auto run = RunUnseeded(args);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns
        // the bytes.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return Bytes(folder_ + name);
    };
    std::vector<char> first = shoot("/first.png", {});
    std::vector<char> second = shoot("/second.png", {});
    std::vector<char> otherSeed = shoot("/other.png", {"--seed", "12345"});
    // Two missing pictures would both be empty and pass as equal.
    ASSERT_FALSE(first.empty());
    // Compared inside EXPECT_TRUE so that a failure does not print the pictures' bytes.
    EXPECT_TRUE(first == second);
    EXPECT_FALSE(first == otherSeed);
}
