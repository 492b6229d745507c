// A missing or incomplete assets folder, or a level that is not there, stops the program at
// start with one clear line and a non-zero exit: never an empty room that counts as won.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/file_text.h"
#include "support/run_process.h"
#include "support/temp_save_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string kBuiltAssets = std::string(GLIMMER_BUILD_DIR) + "/assets";
constexpr const char* kArrival = "Find you,save you,i promise";

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class BadAssetsTest : public ::testing::Test {
  protected:
    // A copy of the built assets without the files named.
    std::string AssetsWithout(const std::vector<std::string>& left_out) {
        const fs::path copy = fs::path(data_.path()) / "assets-copy";
        fs::copy(kBuiltAssets, copy, fs::copy_options::recursive);
        for (const std::string& file : left_out) fs::remove_all(copy / file);
        return copy.string();
    }
    testing_support::ProcessResult Run(std::vector<std::string> args) {
        const std::string data = data_.path() + "/data";
        args.insert(args.end(), {"--headless", "--frames", "500", "--data-dir", data});
        auto run = testing_support::RunProcess(GLIMMER_BINARY, args);
        savedSomething_ = fs::exists(data + "/sd.save");
        return run;
    }
    // The level the last run left saved; 0 when it saved nothing.
    int StoredLevel() {
        if (!savedSomething_) return 0;
        engine::DataDirectory::SetOverride(data_.path() + "/data");
        glimmer::SaveData::ForgetForTesting();
        const int level = glimmer::SaveData::Data().levelIndex;
        glimmer::SaveData::ForgetForTesting();  // lets go of the folder for the next run
        return level;
    }
    // A file in the test's temporary folder.
    std::string TempFile(const std::string& name) const { return data_.path() + "/" + name; }
    bool savedSomething_ = false;

  private:
    testing_support::TempSaveFolder data_;  // only for a temporary folder
};

TEST_F(BadAssetsTest, AMissingOrIncompleteFolderStopsTheStartWithOneLine) {
    struct Case {
        const char* label;
        std::vector<std::string> leftOut;  // empty with no copy: a folder that does not exist
        std::string says;
    };
    const std::vector<Case> cases = {
        {"no folder", {}, "the assets folder /nonexistent does not exist"},
        {"no sprites", {"sprites"}, "is incomplete: it has no sprites/manifest.txt"},
        {"no sounds", {"walk.wav", "bgm.wav"}, "it has no walk.wav, bgm.wav"},
        {"no levels", {"Levels"}, "it has no Levels/1.txt (no level at all)"},
        {"no English narration", {"narration.en.txt"}, "it has no narration.en.txt"},
    };
    for (const Case& c : cases) {
        const std::string folder = c.leftOut.empty() ? "/nonexistent" : AssetsWithout(c.leftOut);
        auto run = Run({"--assets", folder});
        EXPECT_EQ(run.exitCode, 2) << c.label << "\n" << run.output;
        EXPECT_EQ(Count(run.output, c.says), 1u) << c.label << "\n" << run.output;
        EXPECT_EQ(Count(run.output, "\n"), 1u) << c.label << ": one line\n" << run.output;
        EXPECT_EQ(run.output.find(kArrival), std::string::npos) << c.label;
        EXPECT_FALSE(savedSomething_) << c.label;
        if (!c.leftOut.empty()) fs::remove_all(folder);
    }
}

TEST_F(BadAssetsTest, ALevelThatIsNotThereIsRefusedNamingTheLevelsThereAre) {
    auto run = Run({"--assets", AssetsWithout({"Levels/4.txt", "Levels/6.txt"}), "--level", "4"});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    // The levels run on to the last one made.
    int last = 0;
    for (const auto& entry :
         fs::directory_iterator(std::string(GLIMMER_SOURCE_DIR) + "/assets/Levels"))
        last = std::max(last, std::stoi(entry.path().stem().string()));
    EXPECT_NE(run.output.find("there is no level 4; the levels made are 1 to 3, 5 and 7 to " +
                              std::to_string(last)),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find(kArrival), std::string::npos);
    EXPECT_FALSE(savedSomething_);
}

TEST_F(BadAssetsTest, ADamagedLevelIsSaidNeverWonAndEndsTheRunWithAnError) {
    // Given at start, or a new game from the start menu.
    const std::string continueScript =
        std::string(GLIMMER_SOURCE_DIR) + "/tests/app/loop/new_game.txt";
    for (const std::vector<std::string>& level :
         {std::vector<std::string>{"--level", "1"},
          std::vector<std::string>{"--input-script", continueScript}}) {
        const std::string folder = AssetsWithout({});
        const std::string file = folder + "/Levels/1.txt";
        // The header, the blank line and the first row of the grid: a level cut to one row.
        std::string kept, line;
        std::ifstream in(file);
        bool gridBegun = false;
        while (std::getline(in, line)) {
            kept += line + "\n";
            if (gridBegun) break;
            gridBegun = line.empty();
        }
        in.close();
        std::ofstream(file, std::ios::trunc) << kept;

        std::vector<std::string> args = {"--assets", folder};
        args.insert(args.end(), level.begin(), level.end());
        auto run = Run(args);
        const std::string label = level[0] == "--level" ? "--level 1" : "a new game";
        EXPECT_EQ(run.exitCode, 1) << label << "\n" << run.output;
        EXPECT_NE(run.output.find("Levels/1.txt:"), std::string::npos) << label << "\n"
                                                                       << run.output;
        EXPECT_EQ(run.output.find(kArrival), std::string::npos) << label << "\n" << run.output;
        // A new game saves its first level as it starts; a level given at start is saved only
        // once it is in place, so here the saved level stays as it was.
        EXPECT_EQ(StoredLevel(), level[0] == "--level" ? 0 : 1) << label;
        fs::remove_all(folder);
    }
}

// A level's English title gone, or a narration line left in Chinese: the start-up check
// names each and the game does not start.
TEST_F(BadAssetsTest, WordsMissingInEnglishStopTheStart) {
    const std::string folder = AssetsWithout({});
    const std::string level = folder + "/Levels/4.txt";
    std::string text = testing_support::ReadText(level);
    const size_t title = text.find("title.en: ");
    ASSERT_NE(title, std::string::npos);
    text.erase(title, text.find('\n', title) + 1 - title);
    std::ofstream(level, std::ios::trunc) << text;
    std::string narration = testing_support::ReadText(folder + "/narration.en.txt");
    const size_t sorry = narration.find("I'm sorry.");
    ASSERT_NE(sorry, std::string::npos);
    narration.replace(sorry, std::string("I'm sorry.").size(), "对不起。");
    std::ofstream(folder + "/narration.en.txt", std::ios::trunc) << narration;

    auto run = Run({"--assets", folder});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(Count(run.output, "glimmer: level 4 has a title but no title.en"), 1u) << run.output;
    EXPECT_EQ(Count(run.output,
                    "glimmer: the narration after level 121, line 1 is in Chinese in English"),
              1u)
        << run.output;
    EXPECT_EQ(run.output.find(kArrival), std::string::npos);
    EXPECT_FALSE(savedSomething_);
    fs::remove_all(folder);
}

}  // namespace
