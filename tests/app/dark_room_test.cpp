// A dark room as the player sees it, the whole game drawn headless: beyond the hero's light and
// hers it is black (stone, spikes, water and far wall alike); the same room without the key
// shows them in its night.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/image.h"
#include "engine/platform/image_files.h"
#include "support/run_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// 640 x 360: a cell is 20 pixels.
constexpr int kCell = 20;

// The hero wakes at the bottom left, she waits at the bottom right; a block of stone high on
// the right and a bed of spikes in the middle lie far from both.
std::string Room(bool dark) {
    std::string text = "title: t\ntitle.en: t\n";
    if (dark) text += "dark: 1\n";
    text += "\n";
    for (int r = 17; r >= 0; --r) {
        std::string row = "#" + std::string(30, '.') + "#";
        if (r == 0) row.assign(32, '#');
        if (r >= 12 && r <= 15) row.replace(22, 6, std::string(6, '#'));
        if (r == 1) {
            row[3] = 'S';
            row[28] = 'Y';
            row.replace(12, 9, std::string(9, '^'));
        }
        text += row + "\n";
    }
    return text;
}

// The brightest channel over a rectangle of cells (bottom row 0), inset by a few pixels.
int Brightest(const engine::Image& picture, int firstColumn, int lastColumn, int firstRow,
              int lastRow) {
    int most = 0;
    for (int y = (17 - lastRow) * kCell + 3; y < (18 - firstRow) * kCell - 3; ++y) {
        for (int x = firstColumn * kCell + 3; x < (lastColumn + 1) * kCell - 3; ++x) {
            const engine::Color c = picture.GetPixel(x, y);
            for (float channel : {c.r, c.g, c.b}) {
                most = std::max(most, static_cast<int>(engine::Color::ToByte(channel)));
            }
        }
    }
    return most;
}

class DarkRoomTest : public ::testing::Test {
  protected:
    // The room played as level 30 (past the guide lines of the first levels) from a copy of the
    // built assets, frame 90 drawn.
    engine::Image Shot(bool dark) {
        const fs::path assets = fs::path(folder_) / (dark ? "dark" : "lit");
        fs::copy(std::string(GLIMMER_BUILD_DIR) + "/assets", assets, fs::copy_options::recursive);
        std::ofstream(assets / "Levels/30.txt") << Room(dark);
        const std::string path = (assets / "shot.png").string();
        auto run = testing_support::RunProcess(
            GLIMMER_BINARY, {"--headless", "--frames", "90", "--level", "30", "--seed", "3",
                             "--window", "640x360", "--assets", assets.string(), "--data-dir",
                             (assets / "data").string(), "--screenshot", path});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        engine::Image picture;
        std::string error;
        EXPECT_TRUE(engine::LoadPng(path, picture, error)) << error;
        return picture;
    }
    testing_support::TempFolder temp_{"glimmer-dark"};
    const std::string folder_ = temp_.path().string();
};

TEST_F(DarkRoomTest, ShowsNothingBeyondTheLightsItsOwnNightWouldShow) {
    const engine::Image lit = Shot(false);
    const engine::Image dark = Shot(true);
    ASSERT_EQ(dark.width, 640);
    ASSERT_EQ(lit.width, 640);
    struct Part {
        const char* what;
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    const Part far[] = {
        {"the block of stone, its rim and its water", 22, 27, 12, 16},
        {"the spikes", 12, 20, 1, 1},
        {"the far wall", 8, 18, 3, 4},
    };
    for (const Part& p : far) {
        SCOPED_TRACE(p.what);
        EXPECT_GT(Brightest(lit, p.firstColumn, p.lastColumn, p.firstRow, p.lastRow), 4)
            << "the room's night shows it";
        EXPECT_EQ(Brightest(dark, p.firstColumn, p.lastColumn, p.firstRow, p.lastRow), 0)
            << "nothing but a light shows it";
    }
    // The hero's own light still shows him and the floor he wakes on, and hers shows her.
    EXPECT_GT(Brightest(dark, 2, 4, 0, 2), 20);
    EXPECT_GT(Brightest(dark, 27, 29, 0, 2), 20);
}

}  // namespace
