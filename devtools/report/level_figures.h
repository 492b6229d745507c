// The solver's figures for every level, one difficulty score each, and the two ways the report
// shows them: a markdown table and a plot of the curve.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "devtools/solver/level_solver.h"
#include "engine/base/base.h"

namespace glimmer::report {

struct LevelFigures {
    int level = 0;
    std::string title;
    bool solved = false;
    solver::Difficulty difficulty;
    int64_t searched = 0;  // steps the solver simulated
};

// One number for how hard a way is: each precise input counts 3, each jump next to a trap
// 1.5, each jump 0.5, each 200 steps 1, and each step of margin under 8 0.5. 0 unsolved.
double DifficultyScore(const LevelFigures& figures);

// A markdown table, one row a level: number, title, the figures and the score.
std::string FiguresTable(std::span<const LevelFigures> levels);

// The curve of the score over the levels, the chapters in alternating bands (chapterStarts:
// each chapter's first level), numbered axes; unsolved levels are marked at the bottom in red.
engine::Image PlotDifficulty(std::span<const LevelFigures> levels,
                             std::span<const int> chapterStarts, int width = 1200,
                             int height = 420);

}  // namespace glimmer::report
