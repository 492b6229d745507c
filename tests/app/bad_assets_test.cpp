// A missing or incomplete assets folder, or a level that is not there, stops the program at
// start with one clear line and a non-zero exit: never an empty room that counts as won.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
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
    // A run on that assets folder stops at start with exit code 2 and one line that says so,
    // playing and saving nothing.
    void ExpectRefusedAtStart(const std::string& folder, const std::string& label,
                              const std::string& says) {
        auto run = Run({"--assets", folder});
        EXPECT_EQ(run.exitCode, 2) << label << "\n" << run.output;
        EXPECT_EQ(Count(run.output, says), 1u) << label << "\n" << run.output;
        EXPECT_EQ(Count(run.output, "\n"), 1u) << label << ": one line\n" << run.output;
        EXPECT_EQ(run.output.find(kArrival), std::string::npos) << label;
        EXPECT_FALSE(savedSomething_) << label;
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
        {"no narration", {"narration.txt"}, "it has no narration.txt"},
        {"no English narration", {"narration.en.txt"}, "it has no narration.en.txt"},
    };
    for (const Case& c : cases) {
        const std::string folder = c.leftOut.empty() ? "/nonexistent" : AssetsWithout(c.leftOut);
        ExpectRefusedAtStart(folder, c.label, c.says);
        if (!c.leftOut.empty()) fs::remove_all(folder);
    }
}

// Files in place but damaged: a sprite sheet, the sprite list or the narration. Any one of them
// would blank every sprite or every narration of the run, so the start refuses it by name.
TEST_F(BadAssetsTest, ADamagedSpriteSheetListOrNarrationStopsTheStartNamingIt) {
    const auto rewrite = [](const fs::path& file,
                            const std::function<std::string(std::string)>& f) {
        std::ifstream in(file, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), {}};
        in.close();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << f(std::move(text));
    };
    const auto withoutLine = [](const std::string& start) {
        return [start](const std::string& text) {
            std::string kept;
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);)
                if (line.rfind(start, 0) != 0) kept += line + "\n";
            return kept;
        };
    };
    const auto replaced = [](const std::string& from, const std::string& to) {
        return [from, to](std::string text) {
            for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
                text.replace(at, from.size(), to), at += to.size();
            return text;
        };
    };
    // The line of the narration's "== 11".
    const std::string eleven = [] {
        std::ifstream in(kBuiltAssets + "/narration.txt", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        const size_t at = text.find("\n== 11\n");
        return std::to_string(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n') +
                              2);
    }();
    struct Case {
        const char* label;
        std::string file;  // in the assets folder
        std::function<std::string(std::string)> damage;
        std::string says;  // after the folder's path
    };
    const std::vector<Case> cases = {
        {"no hero sheet", "sprites/hero.png", nullptr, "/sprites/hero.png (frame hero.idle.0)"},
        {"an empty hero sheet", "sprites/hero.png", [](std::string) { return std::string(); },
         "/sprites/hero.png cannot be read: not a PNG file"},
        {"a hero sheet cut short", "sprites/hero.png",
         [](std::string png) { return png.substr(0, png.size() / 2); },
         "/sprites/hero.png cannot be read: the PNG file is cut short"},
        {"a hero sheet too large", "sprites/hero.png",
         [](std::string png) {
             return png.replace(16, 8, std::string("\0\0\x5a\xa0\0\0\x5a\xa0", 8));
         },
         "/sprites/hero.png cannot be read: the picture is 23200 x 23200 pixels"},
        {"a list naming a missing sheet", "sprites/manifest.txt",
         replaced("sprites/rain.png", "sprites/gone.png"), "/sprites/gone.png (frame rain.drop)"},
        {"an empty list", "sprites/manifest.txt", [](std::string) { return std::string(); },
         "/sprites/manifest.txt: the sprite list names no frame"},
        {"a list without a frame", "sprites/manifest.txt", withoutLine("frame pledge.clock "),
         "/sprites/manifest.txt has no frame pledge.clock"},
        {"a list without the first ground tile", "sprites/manifest.txt",
         withoutLine("frame tile.0 "), "/sprites/manifest.txt has no frame tile.0"},
        {"a list without the first emotion", "sprites/manifest.txt",
         withoutLine("frame emotion.0 "), "/sprites/manifest.txt has no frame emotion.0"},
        {"a list without an animation", "sprites/manifest.txt", withoutLine("anim hero.land "),
         "/sprites/manifest.txt has no animation hero.land"},
        {"a narration marker of no level", "narration.txt", replaced("\n== 11\n", "\n== 12\n"),
         "narration.txt:" + eleven + ": level 12 has no narration in the game"},
        {"a narration with a level twice", "narration.txt", replaced("\n== 11\n", "\n== 0\n"),
         "narration.txt:" + eleven + ": level 0 has a second text"},
    };
    for (const Case& c : cases) {
        const std::string folder = AssetsWithout({});
        if (c.damage) {
            rewrite(fs::path(folder) / c.file, c.damage);
        } else {
            fs::remove(fs::path(folder) / c.file);
        }
        ExpectRefusedAtStart(folder, c.label, c.says);
        fs::remove_all(folder);
    }
}

// A sound that is there but not a sound fails at every footstep: told once at once, then once
// with how often, not once a step.
TEST_F(BadAssetsTest, ABrokenFootstepIsToldOnceAndThenHowOftenItFailed) {
    const std::string folder = AssetsWithout({});
    std::ofstream(folder + "/walk.wav", std::ios::binary | std::ios::trunc) << "RIFF, but no sound";
    auto run = Run({"--assets", folder, "--level", "1", "--input-script",
                    std::string(GLIMMER_SOURCE_DIR) + "/tests/levels/solutions/1.txt"});
    const std::string line = "not a sound file this game can play: " + folder + "/walk.wav";
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, line + "\n"), 1u) << run.output;
    EXPECT_EQ(Count(run.output, line + " (repeated "), 1u) << run.output;
    EXPECT_EQ(Count(run.output, line), 2u) << run.output;
    fs::remove_all(folder);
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
