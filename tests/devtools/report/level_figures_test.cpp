// The level report's figures: the score's weights, the table's rows and the plot's points.
#include "devtools/report/level_figures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using glimmer::report::DifficultyScore;
using glimmer::report::LevelFigures;

// Builds a solved level from the figures the tests vary; other fields keep their defaults. The
// arguments are all ints in a fixed order, so a swapped pair compiles without complaint.
LevelFigures Solved(int level, int steps, int precise, int margin, int jumps, int nearTraps) {
    LevelFigures f;
    f.level = level;
    f.title = "t" + std::to_string(level);
    f.solved = true;
    f.difficulty.steps = steps;
    f.difficulty.preciseInputs = precise;
    f.difficulty.narrowestMargin = margin;
    f.difficulty.jumps = jumps;
    f.difficulty.jumpsNearTraps = nearTraps;
    return f;
}

TEST(LevelReportFigures, TheScoreWeighsEachFigure) {
    struct Case {
        LevelFigures figures;
        double score;
    };
    // The cases give the weights one at a time: 200 steps count 1, a precise input 3, a jump near
    // traps 1.5, a jump 0.5, and each step of margin below 8 another 0.5. A margin of 3 thus gives
    // (8 - 3) * 0.5 = 2.5, while 12 gives 0, not a negative score. A level with no way scores 0.
    const Case cases[] = {
        {Solved(1, 0, 0, 8, 0, 0), 0},         {Solved(1, 400, 0, 8, 0, 0), 2},
        {Solved(1, 0, 2, 8, 0, 0), 6},         {Solved(1, 0, 0, 8, 0, 2), 3},
        {Solved(1, 0, 0, 8, 4, 0), 2},         {Solved(1, 0, 0, 3, 0, 0), 2.5},
        {Solved(1, 0, 0, 12, 0, 0), 0},        {Solved(1, 200, 1, 6, 2, 1), 1 + 3 + 1 + 1.5 + 1},
        {LevelFigures{5, "no way", false}, 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(DifficultyScore(c.figures), c.score);
}

TEST(LevelReportFigures, TheTableHasARowPerLevelAndKeepsItsColumns) {
    std::vector<LevelFigures> levels = {Solved(1, 300, 1, 5, 2, 0), Solved(2, 10, 0, 8, 0, 0)};
    // A bar inside a title would split its cell in two, so the table must write it as a slash.
    levels[1].title = "a|b";
    levels.push_back(LevelFigures{3, "lost", false});
    const std::string table = glimmer::report::FiguresTable(levels);
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = table.find('\n', start)) != std::string::npos;
         start = end + 1) {
        lines.push_back(table.substr(start, end - start));
    }
    // A heading, the rule under it and three levels make five lines, so the first level is
    // lines[2].
    ASSERT_EQ(lines.size(), 5u);
    auto cells = [](const std::string& line) { return std::count(line.begin(), line.end(), '|'); };
    for (const std::string& line : lines) EXPECT_EQ(cells(line), cells(lines[0])) << line;
    // The score is 300 / 200 + 3 + (8 - 5) * 0.5 + 2 * 0.5 = 7.0.
    EXPECT_EQ(lines[2], "| 1 | t1 | 300 | 0 | 1 | 5 | 2 | 0 | 7.0 |");
    EXPECT_NE(lines[3].find("| a/b |"), std::string::npos);
    EXPECT_NE(lines[4].find("| 3 | lost | unsolved |"), std::string::npos);
}

// The rows where the curve's colour shows in one column of the plot.
std::vector<int> CurveRows(const engine::Image& plot, int x) {
    // Rows are gathered from the top down, so front() is the highest point of the curve in that
    // column. The upper limit on green and the limit on blue keep white and pale pixels out.
    std::vector<int> rows;
    for (int y = 0; y < plot.height; ++y) {
        const uint8_t* p = plot.PixelAt(x, y);
        if (p[0] > 200 && p[1] > 150 && p[1] < 230 && p[2] < 170) rows.push_back(y);
    }
    return rows;
}

TEST(LevelReportFigures, TheCurveRisesWithTheScoreAndMarksUnsolvedLevels) {
    // Four levels on a 448-pixel frame (48 left, 16 right): level n centred at 48 + 112 n - 56.
    std::vector<LevelFigures> levels = {Solved(1, 0, 1, 8, 0, 0), Solved(2, 0, 4, 8, 0, 0),
                                        Solved(3, 0, 2, 8, 0, 0), LevelFigures{4, "x", false}};
    // Each entry is the first level of a chapter, so the chapters here hold levels 1 to 2 and 3 to
    // 4.
    const int chapters[] = {1, 3};
    engine::Image plot = glimmer::report::PlotDifficulty(levels, chapters, 512, 300);
    ASSERT_EQ(plot.width, 512);
    ASSERT_EQ(plot.height, 300);
    auto centre = [](int level) { return 48 + 112 * level - 56; };
    std::vector<int> one = CurveRows(plot, centre(1)), two = CurveRows(plot, centre(2)),
                     three = CurveRows(plot, centre(3));
    // The lists must not be empty, because front() on an empty vector is undefined.
    ASSERT_FALSE(one.empty());
    ASSERT_FALSE(two.empty());
    ASSERT_FALSE(three.empty());
    // Scores 3, 12 and 6 on an axis to 12: the top of the frame (16) is 12, its foot (264) 0.
    EXPECT_NEAR(two.front(), 16, 3);
    // 3 is a quarter of 12, so the point stands 62 of the 248 rows above the foot, at row 202.
    EXPECT_NEAR(one.front(), 264 - 248 / 4, 3);
    EXPECT_NEAR(three.front(), 264 - 248 / 2, 3);
    EXPECT_TRUE(CurveRows(plot, centre(4)).empty()) << "no point for a level without a way";
    // Neighbouring solved levels are joined: halfway from 1 to 2 the curve is halfway up.
    std::vector<int> between = CurveRows(plot, (centre(1) + centre(2)) / 2);
    ASSERT_FALSE(between.empty()) << "levels 1 and 2 are not joined";
    EXPECT_NEAR(between.front(), (one.front() + two.front()) / 2, 4);
    EXPECT_TRUE(CurveRows(plot, (centre(3) + centre(4)) / 2).empty())
        << "a line runs to the level without a way";
    // Level 4 is centred at column 440, and row 260 is just above the foot of the frame at 264.
    const uint8_t* mark = plot.PixelAt(centre(4), 260);
    EXPECT_GT(mark[0], 200);
    EXPECT_LT(mark[1], 80) << "the unsolved level is marked red at the foot";
    // Chapter bands alternate: the first chapter (levels 1 and 2) is banded, the next is not.
    const uint8_t* band = plot.PixelAt(centre(1) + 20, 40);
    const uint8_t* plain = plot.PixelAt(centre(3) + 20, 40);
    EXPECT_GT(band[2], plain[2]);
}

}  // namespace
