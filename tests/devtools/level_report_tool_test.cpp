// level_report as it is run: over an assets folder of two levels, one with no way through, it
// writes the page, the plot and the sheet, and says which level has no way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/image.h"
#include "engine/platform/image_files.h"
#include "support/file_text.h"
#include "support/run_process.h"
#include "support/temp_save_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadText;
using testing_support::RunProcess;

TEST(LevelReportToolTest, WritesThePageThePlotAndTheSheetAndMarksALevelWithNoWay) {
    testing_support::TempSaveFolder folder;
    const fs::path assets = fs::path(folder.path()) / "assets",
                   out = fs::path(folder.path()) / "out";
    const fs::path built = fs::path(GLIMMER_BINARY).parent_path() / "assets";
    fs::create_directories(assets / "Levels");
    for (const auto& entry : fs::directory_iterator(built)) {
        if (entry.path().filename() == "Levels") continue;
        fs::copy(entry.path(), assets / entry.path().filename(), fs::copy_options::recursive);
    }
    fs::copy_file(fs::path(GLIMMER_SOURCE_DIR) / "assets/Levels/1.txt", assets / "Levels/1.txt");
    std::string sealed = "title: sealed\n\n";
    for (int r = 0; r < 18; ++r) {
        sealed += r == 14 ? "#S#............................Y\n"
                          : (r == 13 || r == 15 ? "###.............................\n"
                                                : "................................\n");
    }
    std::ofstream(assets / "Levels/2.txt") << sealed;
    // Level 1 again, with no light of its own.
    std::ofstream(assets / "Levels/3.txt")
        << "dark: 1\n"
        << ReadText(fs::path(GLIMMER_SOURCE_DIR) / "assets/Levels/1.txt");

    auto run =
        RunProcess(GLIMMER_LEVEL_REPORT, {"--assets", assets.string(), "--out", out.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::string page = ReadText(out / "levels.md");
    EXPECT_NE(page.find("3 levels, 1 of them without a way"), std::string::npos) << page;
    EXPECT_NE(page.find("| 2 | sealed | no way |"), std::string::npos) << page;
    // The scores are kept beside the page, a line a level.
    EXPECT_EQ(ReadText(out / "levels/scores.tsv").find("1\t"), 0u);
    EXPECT_NE(ReadText(out / "levels/scores.tsv").find("\n2\t-\n"), std::string::npos);
    EXPECT_NE(page.find("\n| 1 | "), std::string::npos) << page;
    EXPECT_NE(page.find("![the difficulty curve](levels/difficulty.png)"), std::string::npos);

    engine::Image plot, sheet;
    std::string error;
    ASSERT_TRUE(engine::LoadPng((out / "levels/difficulty.png").string(), plot, error)) << error;
    ASSERT_TRUE(engine::LoadPng((out / "levels/contact-sheet.png").string(), sheet, error))
        << error;
    EXPECT_EQ(plot.width, 1200);
    // Three rooms side by side, each 192 x 108 with a gap of 6 around them.
    EXPECT_EQ(sheet.width, 6 + 3 * (192 + 6));
    // The rooms are drawn, the dark one too, as lit as the same room with its light: in the
    // game only the hero's light and hers would show it.
    auto lit = [&](int room) {
        const int x0 = 6 + room * (192 + 6), y0 = sheet.height - 6 - 108;
        int n = 0;
        for (int y = y0; y < y0 + 108; ++y)
            for (int x = x0; x < x0 + 192; ++x) n += sheet.PixelAt(x, y)[2] > 60;
        return n;
    };
    EXPECT_GT(lit(0), 500);
    EXPECT_GT(lit(2), lit(0) * 3 / 4);

    // One room's ways change by change; a room without one says so.
    auto explained =
        RunProcess(GLIMMER_LEVEL_REPORT, {"--assets", assets.string(), "--explain", "1"});
    EXPECT_EQ(explained.exitCode, 0) << explained.output;
    EXPECT_NE(explained.output.find("the found way"), std::string::npos) << explained.output;
    EXPECT_NE(explained.output.find("right       window -"), std::string::npos) << explained.output;
    auto sealedWay =
        RunProcess(GLIMMER_LEVEL_REPORT, {"--assets", assets.string(), "--explain", "2"});
    EXPECT_EQ(sealedWay.exitCode, 1) << sealedWay.output;
    EXPECT_NE(sealedWay.output.find("level 2: no way found"), std::string::npos)
        << sealedWay.output;
}

TEST(LevelReportToolTest, BadArgumentsExitTwo) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--columns", "0"}, std::vector<std::string>{"--shiny"},
          std::vector<std::string>{"--explain", "0"}}) {
        auto run = RunProcess(GLIMMER_LEVEL_REPORT, args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("usage: level_report"), std::string::npos) << run.output;
    }
}

}  // namespace
