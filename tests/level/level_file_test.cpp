/*
 * Feeds level texts built in memory to LevelFile::Parse and checks what comes back: a level with
 * its header and cells, or an empty result with a message in the error string. Most texts are a
 * few header lines followed by the output of Grid, with single characters overwritten to set up a
 * case. Good levels are also written out with ToText and parsed again, so reading and writing are
 * held to the same format. Failures are compared with the whole message, position included.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/level_file.h"

using glimmer::LevelFile;
using Cell = LevelFile::Cell;

namespace {

// The defaults give a valid level: 18 rows of 32 cells, with both markers standing on the floor.
// Other sizes serve the error cases. The markers need a width above 30, because 'Y' is written at
// index 30.
std::string Grid(int rows = 18, int width = 32) {
    std::string text;
    for (int r = 0; r < rows; ++r) {
        std::string row(static_cast<size_t>(width), '.');
        if (r == rows - 1) row.assign(static_cast<size_t>(width), '#');  // floor at the bottom
        if (r == rows - 2 && width > 30) {
            row[1] = 'S';
            row[30] = 'Y';
        }
        text += row + "\n";
    }
    return text;
}

TEST(LevelFileTest, ReadsHeaderAndGridBottomRowFirst) {
    std::string text = "title: 第一夜\nhint:  向右走 \n\n" + Grid();
    // The header has no run of six dots, so the first match is the start of the top row.
    text.replace(text.find("......"), 1, "^");  // the top-left cell of the grid
    std::string error;
    auto level = LevelFile::Parse(text, "Levels/1.txt", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->header.at("title"), "第一夜");
    EXPECT_EQ(level->header.at("hint"), "向右走");
    EXPECT_EQ(level->At(0, 0), Cell::Ground);  // the file's last row is row 0
    EXPECT_EQ(level->At(1, 1), Cell::Spawn);
    EXPECT_EQ(level->At(30, 1), Cell::Beloved);
    EXPECT_EQ(level->At(0, 17), Cell::Trap);  // the file's first row is row 17
    EXPECT_EQ(level->cells[0], Cell::Ground);
    // 575 is 18 * 32 - 1, the top right cell. Were the rows stored top first, it would be floor.
    EXPECT_EQ(level->cells[575], Cell::Empty);
}

TEST(LevelFileTest, TextFormReadsBackToTheSameLevel) {
    std::string grid = Grid();
    grid[0] = '^';  // the top-left cell: the first row written is the top one
    // Untidy on purpose: mixed line ends, spaces around key and value, a second colon inside the
    // value, and spare blank lines at the end.
    const std::string text = "title: 第一夜\r\n  hint :  a: b \n\n" + grid + "\n\n";
    std::string error;
    auto level = LevelFile::Parse(text, "L.txt", error);
    ASSERT_TRUE(level) << error;
    const std::string written = level->ToText();
    // The hint comes out first although it was read second, and only the first colon split its
    // line.
    EXPECT_EQ(written, "hint: a: b\ntitle: 第一夜\n\n" + grid);
    auto again = LevelFile::Parse(written, "L.txt", error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->cells, level->cells);
    EXPECT_EQ(again->header, level->header);
}

TEST(LevelFileTest, DarkIsOnlyWhereTheHeaderSaysOne) {
    struct Case {
        std::string header;
        bool dark;
    };
    const Case cases[] = {
        {"title: t\ndark: 1\n", true},  {"dark:1\r\ntitle: t\n", true},
        {"title: t\ndark: 0\n", false}, {"title: t\n", false},
        {"title: dark: 1\n", false},  // the words of another key
    };
    for (const Case& c : cases) {
        std::string error;
        auto level = LevelFile::Parse(c.header + "\n" + Grid(), "L.txt", error);
        ASSERT_TRUE(level) << c.header << error;
        EXPECT_EQ(level->Dark(), c.dark) << c.header;
        // The flag has to survive writing too, since ToText produces the header anew.
        auto again = LevelFile::Parse(level->ToText(), "L.txt", error);
        ASSERT_TRUE(again) << error;
        EXPECT_EQ(again->Dark(), c.dark) << "written back: " << c.header;
    }
}

TEST(LevelFileTest, WindowsLineEndsAndTrailingBlankLinesAreFine) {
    std::string text = "title: x\r\n";
    for (char c : Grid()) {
        if (c == '\n') text += "\r";
        text += c;
    }
    // One blank line of each kind, after the grid's own last line end.
    text += "\r\n\n";
    std::string error;
    EXPECT_TRUE(LevelFile::Parse(text, "Levels/2.txt", error)) << error;
}

TEST(LevelFileTest, MalformedLevelsNameFileLineAndColumn) {
    auto withCell = [](int line, int column, char c) {
        std::string text = "title: t\n" + Grid();
        size_t at = 0;
        for (int i = 1; i < line; ++i) at = text.find('\n', at) + 1;
        text[at + static_cast<size_t>(column - 1)] = c;
        return text;
    };
    std::string noMarkers = "title: t\n" + Grid();
    for (char& c : noMarkers) {
        if (c == 'S') c = '.';
    }
    std::string noBeloved = "title: t\n" + Grid();
    noBeloved[noBeloved.find('Y')] = '.';
    // A stranger one past the width is named; past that, the row is only too wide.
    auto wideWithStranger = [](int width) {
        std::string text = "title: t\n" + Grid(18, width);
        // Hits the last cell of the top row: the header's line end is at 8, the row starts at 9,
        // and 8 + 33 = 41 is its 33rd cell.
        text[text.find('\n') + static_cast<size_t>(width)] = 'x';
        return text;
    };
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"title: t\n" + Grid(17), "L.txt:18: the grid has 17 rows, a level has 18"},
        {"title: t\n" + Grid(19), "L.txt:20: the grid has 19 rows, a level has 18"},
        {"title: t\n" + Grid(18, 31), "L.txt:2: the row has 31 cells, a level is 32 wide"},
        {withCell(5, 12, 'x'), "L.txt:5:12: unknown cell 'x' (cells are . # ^ S Y)"},
        {withCell(5, 1, 'x'), "L.txt:5:1: unknown cell 'x' (cells are . # ^ S Y)"},
        {wideWithStranger(33), "L.txt:2:33: unknown cell 'x' (cells are . # ^ S Y)"},
        {wideWithStranger(34), "L.txt:2: the row has 34 cells, a level is 32 wide"},
        {noMarkers, "L.txt: the level has no spawn marker 'S'"},
        {noBeloved, "L.txt: the level has no beloved marker 'Y'"},
        {": nothing\n" + Grid(), "L.txt:1: a header line needs a key before ':'"},
        {"title: t\n" + Grid(9) + "\n" + Grid(9), "L.txt:11: blank line inside the grid"},
        {"", "L.txt:1: the grid has 0 rows, a level has 18"},
        {"title: t\ndark: yes\n" + Grid(), "L.txt:2: dark is 0 or 1, not 'yes'"},
        {"dark: 2\n" + Grid(), "L.txt:1: dark is 0 or 1, not '2'"},
        {"dark:\n" + Grid(), "L.txt:1: dark is 0 or 1, not ''"},
    };
    for (const Case& c : cases) {
        // New for each case, so a message left by an earlier one cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(LevelFile::Parse(c.text, "L.txt", error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
