// The level report's figures: the score's weights, the table's rows and the plot's points.
#include "devtools/report/level_figures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using glimmer::report::DifficultyScore;
using glimmer::report::LevelFigures;

glimmer::solver::Difficulty Way(int steps, int precise, int margin, int jumps, int nearTraps,
                                int tolerance = 8) {
    glimmer::solver::Difficulty d;
    d.steps = steps;
    d.preciseInputs = precise;
    d.narrowestMargin = margin;
    d.jumps = jumps;
    d.jumpsNearTraps = nearTraps;
    d.tolerance = tolerance;
    return d;
}

LevelFigures Solved(int level, int steps, int precise, int margin, int jumps, int nearTraps) {
    LevelFigures f;
    f.level = level;
    f.title = "t" + std::to_string(level);
    f.answer = glimmer::solver::Answer::way;
    f.ways.push_back({"found", Way(steps, precise, margin, jumps, nearTraps)});
    return f;
}

LevelFigures WithoutAWay(int level, const char* title, glimmer::solver::Answer answer) {
    LevelFigures f;
    f.level = level;
    f.title = title;
    f.answer = answer;
    return f;
}

TEST(LevelReportFigures, TheScoreWeighsEachFigure) {
    struct Case {
        LevelFigures figures;
        double score;
    };
    const Case cases[] = {
        {Solved(1, 0, 0, 8, 0, 0), 0},
        {Solved(1, 400, 0, 8, 0, 0), 2},
        {Solved(1, 0, 2, 8, 0, 0), 6},
        {Solved(1, 0, 0, 8, 0, 2), 3},
        {Solved(1, 0, 0, 8, 4, 0), 2},
        {Solved(1, 0, 0, 3, 0, 0), 2.5},
        {Solved(1, 0, 0, 12, 0, 0), 0},
        {Solved(1, 200, 1, 6, 2, 1), 1 + 3 + 1 + 1.5 + 1},
        {WithoutAWay(5, "no way", glimmer::solver::Answer::noWay), 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(DifficultyScore(c.figures), c.score);
}

// A room is as hard as its easiest way and as forgiving as its most forgiving one, which need
// not be the same way.
TEST(LevelReportFigures, TheRoomTakesItsEasiestWayAndItsMostForgivingOne) {
    LevelFigures f = Solved(7, 400, 2, 1, 3, 1);              // 2 + 6 + 1.5 + 1.5 + 3.5 = 14.5
    f.ways.push_back({"refined", Way(400, 0, 2, 3, 1, 1)});   // 2 + 1.5 + 1.5 + 3 = 8
    f.ways.push_back({"mirrored", Way(400, 1, 5, 3, 1, 2)});  // 2 + 3 + 1.5 + 1.5 + 1.5
    f.ways.push_back({"mirrored refined", Way(400, 1, 5, 3, 1, 3)});
    EXPECT_EQ(f.Best().name, "refined");
    EXPECT_DOUBLE_EQ(DifficultyScore(f), 8);
    EXPECT_EQ(f.Loosest().name, "mirrored refined") << "the wider window, then the tolerance";
    const std::string table = glimmer::report::FiguresTable(std::vector<LevelFigures>{f});
    EXPECT_NE(table.find("| 7 | t7 | 400 | 0 | 0 | 2 | 3 | 1 | 8.0 | 8.0 to 14.5 over 4 | "
                         "±3 (mirrored refined) | yes, 5 steps |"),
              std::string::npos)
        << table;
    // A room whose most forgiving way still needs an input within 2 steps says so.
    LevelFigures tight = Solved(8, 100, 1, 2, 1, 0);
    EXPECT_NE(
        glimmer::report::FiguresTable(std::vector<LevelFigures>{tight}).find("| NO, 2 steps |"),
        std::string::npos);
}

TEST(LevelReportFigures, TheTableHasARowPerLevelAndKeepsItsColumns) {
    std::vector<LevelFigures> levels = {Solved(1, 300, 1, 5, 2, 0), Solved(2, 10, 0, 8, 0, 0)};
    levels[1].title = "a|b";
    levels.push_back(WithoutAWay(3, "lost", glimmer::solver::Answer::notFound));
    levels.push_back(WithoutAWay(4, "shut", glimmer::solver::Answer::noWay));
    const std::string table = glimmer::report::FiguresTable(levels);
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = table.find('\n', start)) != std::string::npos;
         start = end + 1) {
        lines.push_back(table.substr(start, end - start));
    }
    ASSERT_EQ(lines.size(), 6u);
    auto cells = [](const std::string& line) { return std::count(line.begin(), line.end(), '|'); };
    for (const std::string& line : lines) EXPECT_EQ(cells(line), cells(lines[0])) << line;
    EXPECT_EQ(lines[2],
              "| 1 | t1 | 300 | 0 | 1 | 5 | 2 | 0 | 7.0 | 7.0 to 7.0 over 1 | ±8 (found) | yes, 5 "
              "steps |");
    EXPECT_NE(lines[3].find("| a/b |"), std::string::npos);
    EXPECT_NE(lines[4].find("| 3 | lost | not found |"), std::string::npos);
    EXPECT_NE(lines[5].find("| 4 | shut | no way |"), std::string::npos);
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
                                        Solved(3, 0, 2, 8, 0, 0),
                                        WithoutAWay(4, "x", glimmer::solver::Answer::notFound)};
    const int chapters[] = {1, 3};
    engine::Image plot = glimmer::report::PlotDifficulty(levels, chapters, 512, 300);
    ASSERT_EQ(plot.width, 512);
    ASSERT_EQ(plot.height, 300);
    auto centre = [](int level) { return 48 + 112 * level - 56; };
    std::vector<int> one = CurveRows(plot, centre(1)), two = CurveRows(plot, centre(2)),
                     three = CurveRows(plot, centre(3));
    ASSERT_FALSE(one.empty());
    ASSERT_FALSE(two.empty());
    ASSERT_FALSE(three.empty());
    // Scores 3, 12 and 6 on an axis to 12: the top of the frame (16) is 12, its foot (264) 0.
    EXPECT_NEAR(two.front(), 16, 3);
    EXPECT_NEAR(one.front(), 264 - 248 / 4, 3);
    EXPECT_NEAR(three.front(), 264 - 248 / 2, 3);
    EXPECT_TRUE(CurveRows(plot, centre(4)).empty()) << "no point for a level without a way";
    // Neighbouring solved levels are joined: halfway from 1 to 2 the curve is halfway up.
    std::vector<int> between = CurveRows(plot, (centre(1) + centre(2)) / 2);
    ASSERT_FALSE(between.empty()) << "levels 1 and 2 are not joined";
    EXPECT_NEAR(between.front(), (one.front() + two.front()) / 2, 4);
    EXPECT_TRUE(CurveRows(plot, (centre(3) + centre(4)) / 2).empty())
        << "a line runs to the level without a way";
    const uint8_t* mark = plot.PixelAt(centre(4), 260);
    EXPECT_GT(mark[0], 200);
    EXPECT_LT(mark[1], 80) << "the unsolved level is marked red at the foot";
    // Chapter bands alternate: the first chapter (levels 1 and 2) is banded, the next is not.
    const uint8_t* band = plot.PixelAt(centre(1) + 20, 40);
    const uint8_t* plain = plot.PixelAt(centre(3) + 20, 40);
    EXPECT_GT(band[2], plain[2]);
}

}  // namespace
