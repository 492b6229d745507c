// The language through the real binary: chosen in the settings by keyboard it is kept and
// spoken by the next run; --lang speaks for one run and keeps nothing; a first run follows
// the system's locale, and a player from before the choice keeps the Chinese.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "support/file_text.h"
#include "support/run_process.h"
#include "support/temp_save_folder.h"

namespace {

namespace fs = std::filesystem;

class LanguageChoiceTest : public testing::Test {
  protected:
    testing_support::ProcessResult Run(std::vector<std::string> args,
                                       std::vector<std::string> environment = {}) {
        args.insert(args.end(), {"--headless", "--data-dir", folder.path()});
        return testing_support::RunProcess(GLIMMER_BINARY, args, environment);
    }
    std::string Kept() const { return testing_support::ReadText(folder.path() + "/language"); }
    static bool Says(const testing_support::ProcessResult& run, const std::string& line) {
        return run.output.find(line) != std::string::npos;
    }
    testing_support::TempSaveFolder folder;  // only for a temporary folder
};

TEST_F(LanguageChoiceTest, ChosenInTheSettingsItIsSpokenByTheNextRun) {
    auto first = Run({"--lang", "zh", "--frames", "500", "--input-script",
                      std::string(GLIMMER_SOURCE_DIR) + "/tests/app/language/choose-english.txt"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(Says(first, "speaking zh (the command line)")) << first.output;
    EXPECT_EQ(Kept(), "en\n");
    auto next = Run({"--frames", "5"});
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_TRUE(Says(next, "speaking en (the player's choice)")) << next.output;
}

TEST_F(LanguageChoiceTest, AFirstRunFollowsTheLocaleAndKeepsIt) {
    struct Case {
        const char* locale;
        const char* speaks;
    };
    const Case cases[] = {{"zh_CN.UTF-8", "zh"}, {"en_US.UTF-8", "en"}, {"C.UTF-8", "en"}};
    for (const Case& c : cases) {
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        const std::vector<std::string> locale = {"LANGUAGE=", std::string("LC_ALL=") + c.locale};
        auto run = Run({"--frames", "5"}, locale);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(Says(run, std::string("speaking ") + c.speaks + " (the system's locale)"))
            << c.locale << "\n"
            << run.output;
        EXPECT_EQ(Kept(), std::string(c.speaks) + "\n") << c.locale;
        // Kept: the next run in another locale speaks it still.
        auto again = Run({"--frames", "5"}, {"LANGUAGE=", "LC_ALL=fr_FR.UTF-8"});
        EXPECT_TRUE(Says(again, std::string("speaking ") + c.speaks + " (the player's choice)"))
            << c.locale << "\n"
            << again.output;
    }
}

TEST_F(LanguageChoiceTest, APlayerFromBeforeTheChoiceKeepsTheChinese) {
    glimmer::SaveData::Data().levelIndex = 30;
    ASSERT_TRUE(glimmer::SaveData::Save());
    glimmer::SaveData::ForgetForTesting();  // lets go of the folder for the run
    auto run = Run({"--frames", "5"}, {"LANGUAGE=", "LC_ALL=en_US.UTF-8"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Says(run, "speaking zh (a save from before the choice)")) << run.output;
    EXPECT_FALSE(fs::exists(folder.path() + "/language"));
}

TEST_F(LanguageChoiceTest, TheCommandLineSpeaksForOneRunAndKeepsNothing) {
    auto run = Run({"--lang", "en", "--frames", "5"}, {"LANGUAGE=", "LC_ALL=zh_CN.UTF-8"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Says(run, "speaking en (the command line)")) << run.output;
    EXPECT_FALSE(fs::exists(folder.path() + "/language"));
}

}  // namespace
