// The solver's figures for every level, one difficulty score each, and the two ways the report
// shows them: a markdown table and a plot of the curve.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "devtools/report/room_ways.h"
#include "devtools/solver/level_solver.h"
#include "engine/base/base.h"

namespace glimmer::report {

struct LevelFigures {
    int level = 0;
    std::string title;
    solver::Answer answer = solver::Answer::notFound;
    std::vector<WayFigures> ways;  // every way measured; none when there is no way
    int64_t searched = 0;          // steps the solver simulated

    bool solved() const { return answer == solver::Answer::way && !ways.empty(); }
    // The easiest way (lowest score), and the most forgiving (widest narrowest window, then
    // the larger tolerance). Only when solved.
    const WayFigures& Best() const;
    const WayFigures& Loosest() const;
};

// One number for how hard a way is: each precise input counts 3, each jump next to a trap
// 1.5, each jump 0.5, each 200 steps 1, and each step of margin under 8 0.5.
double Score(const solver::Difficulty& difficulty);

// The room's score: its easiest way's. 0 unsolved.
double DifficultyScore(const LevelFigures& figures);

// No room may need an input closer than this many steps: its most forgiving way's narrowest
// window is at least this wide.
inline constexpr int kLeastWindow = 3;

// A markdown table, one row a level: number, title, the easiest way's figures and score, the
// spread of the score over the ways, the tolerance and the window of the most forgiving way.
std::string FiguresTable(std::span<const LevelFigures> levels);

// Where the curve does not keep its shape: it rises from chapter to chapter (each chapter's
// mean score at least the one before's; a chapter of one room, as the ending's, only
// breathes), and breathes: the room after a narration (a chapter's first) and every fifth
// room score at most kCalmer times the mean of the rooms around them (the last four before a
// chapter's first; two each side of a fifth room).
inline constexpr double kCalmer = 0.8;
struct LevelScore {
    int level = 0;
    double score = 0;
    bool solved = false;
};
struct CurveBreak {
    int level = 0;  // the room, or a chapter's first room
    std::string rule;
};
std::vector<LevelScore> Scores(std::span<const LevelFigures> levels);
std::vector<CurveBreak> CurveBreaks(std::span<const LevelScore> levels,
                                    std::span<const int> chapterStarts);

// The scores as the report keeps them beside the page, a line per level ("12\t4.5", or
// "12\t-" with no way), and read back; false on a line of another form.
std::string ScoresText(std::span<const LevelScore> levels);
bool ParseScores(const std::string& text, std::vector<LevelScore>& out);

// The curve of the score over the levels, the chapters in alternating bands (chapterStarts:
// each chapter's first level), numbered axes; unsolved levels are marked at the bottom in red.
engine::Image PlotDifficulty(std::span<const LevelFigures> levels,
                             std::span<const int> chapterStarts, int width = 1200,
                             int height = 420);

}  // namespace glimmer::report
