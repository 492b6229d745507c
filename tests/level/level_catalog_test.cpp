/*
 * Checks how levels are described and read: a list of numbers becomes a phrase of runs, a number
 * becomes a resource path, and a level file's leading lines give its title and hint. The heading
 * cases write real files, then read them back by level number.
 */
#include "level/level_catalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/assets_folder.h"
#include "support/game_scene_fixture.h"

namespace {

TEST(LevelCatalog, DescribesTheLevelsMadeAsRuns) {
    struct Case {
        std::vector<int> levels;
        std::string text;
    };
    // Neighbouring numbers join into a run, even just two: 3, 4 gives "3 to 4". Commas part the
    // runs, with "and" before the last.
    const Case cases[] = {
        {{}, "none"},
        {{4}, "4"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "1 to 10"},
        {{1, 2, 3, 5}, "1 to 3 and 5"},
        {{1, 3, 4, 7, 9, 10, 11}, "1, 3 to 4, 7 and 9 to 11"},
    };
    for (const Case& c : cases) EXPECT_EQ(glimmer::DescribeLevels(c.levels), c.text) << c.text;
}

TEST(LevelCatalog, ALevelIsAFileUnderLevels) {
    EXPECT_EQ(glimmer::LevelResourcePath(7), "Levels/7");
}

TEST(LevelCatalog, TheHeadingIsTheFilesTitleAndHintAsWritten) {
    testing_support::AssetsFolder assets;
    const std::string grid = testing_support::FlatLevel();
    struct Case {
        int level;
        std::string file;  // none: no file
        std::string title, hint;
    };
    // Title and hint may come in either order, outer spaces are trimmed, and an unknown key such
    // as author is ignored.
    const Case cases[] = {
        {1, "title: 雨夜\nhint: 向右走，走到她身边。\n\n" + grid, "雨夜", "向右走，走到她身边。"},
        {2, "hint: 跳\ntitle:  台阶 \n" + grid, "台阶", "跳"},
        {3, "author: x\n" + grid, "", ""},
        {4, "title: 坏了\n#..#\n", "", ""},  // damaged: no words from it
        {5, "", "", ""},
    };
    for (const Case& c : cases) {
        if (!c.file.empty()) {
            std::ofstream(assets.File("Levels/" + std::to_string(c.level) + ".txt")) << c.file;
        }
        const glimmer::LevelHeading heading = glimmer::ReadLevelHeading(c.level);
        EXPECT_EQ(heading.title, c.title) << c.level;
        EXPECT_EQ(heading.hint, c.hint) << c.level;
    }
}

}  // namespace
