/*
 * Condenses the solver's figures for each level into one score, and presents the scores as
 * markdown rows and as a plotted curve. The table and the plot both call DifficultyScore, so they
 * agree on a level's value. The plot first scans the levels for its ranges, derives the two axis
 * mappings from them, and then paints from back to front: bands, grid, axes, curve.
 */
#include "devtools/report/level_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "devtools/report/picture.h"

namespace glimmer::report {
namespace {

const engine::Color kBackground{0.06f, 0.065f, 0.09f, 1};
const engine::Color kBand{0.09f, 0.10f, 0.14f, 1};
const engine::Color kAxis{0.45f, 0.48f, 0.55f, 1};
const engine::Color kGrid{0.16f, 0.17f, 0.22f, 1};
const engine::Color kCurve{1.0f, 0.78f, 0.52f, 1};  // the hero's light
const engine::Color kUnsolved{0.9f, 0.2f, 0.2f, 1};

// The plot's frame inside the picture: room for the numbers on the left and below.
struct Frame {
    // Pixel edges, with y growing downward; bottom is the row of score 0.
    int left, top, right, bottom;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// A round step for the score axis giving four to eight lines.
double AxisStep(double top) {
    // Takes the first step that splits the range into at most 8 parts: for a top of 37, steps 1
    // and 2 give 37 and 18.5 parts, 5 gives 7.4, so 5 is chosen.
    for (double step : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0}) {
        if (top / step <= 8) return step;
    }
    return 200;
}

}  // namespace

double DifficultyScore(const LevelFigures& f) {
    if (!f.solved) return 0;
    const solver::Difficulty& d = f.difficulty;
    // With 2 precise inputs, 1 jump near a trap, 6 jumps, 400 steps and a margin of 5, this is 6 +
    // 1.5 + 3 + 2 + 1.5 = 14. A margin of 8 or more adds nothing.
    return 3.0 * d.preciseInputs + 1.5 * d.jumpsNearTraps + 0.5 * d.jumps + d.steps / 200.0 +
           0.5 * std::max(0, 8 - d.narrowestMargin);
}

std::string FiguresTable(std::span<const LevelFigures> levels) {
    std::string out =
        "| level | title | steps | input changes | precise inputs | narrowest margin | jumps | "
        "jumps next to traps | score |\n"
        "|---:|---|---:|---:|---:|---:|---:|---:|---:|\n";
    char line[512];
    for (const LevelFigures& f : levels) {
        std::string title = f.title;
        std::replace(title.begin(), title.end(), '|', '/');  // keeps the row's cells
        if (!f.solved) {
            // The six blank cells keep this row at the header's nine columns.
            std::snprintf(line, sizeof line, "| %d | %s | unsolved | | | | | | |\n", f.level,
                          title.c_str());
        } else {
            const solver::Difficulty& d = f.difficulty;
            std::snprintf(line, sizeof line, "| %d | %s | %d | %d | %d | %d | %d | %d | %.1f |\n",
                          f.level, title.c_str(), d.steps, d.inputChanges, d.preciseInputs,
                          d.narrowestMargin, d.jumps, d.jumpsNearTraps, DifficultyScore(f));
        }
        out += line;
    }
    return out;
}

engine::Image PlotDifficulty(std::span<const LevelFigures> levels,
                             std::span<const int> chapterStarts, int width, int height) {
    engine::Image image(width, height, kBackground);
    const Frame frame{48, 16, width - 16, height - 36};
    // Both ranges start at 1, so an empty list or one with no solved level still divides by
    // something other than zero below.
    int lastLevel = 1;
    double topScore = 1;
    for (const LevelFigures& f : levels) {
        lastLevel = std::max(lastLevel, f.level);
        topScore = std::max(topScore, DifficultyScore(f));
    }
    const double step = AxisStep(topScore);
    // Rounds up to a whole step, 37 to 40 with a step of 5, so the highest grid line falls on the
    // frame's top edge.
    topScore = std::ceil(topScore / step) * step;
    // Level n sits in the middle of its slot; the score rises upward.
    const float slot = static_cast<float>(frame.width()) / static_cast<float>(lastLevel);
    auto xOf = [&](double level) { return frame.left + static_cast<float>(level - 0.5) * slot; };
    auto yOf = [&](double score) {
        return frame.bottom - static_cast<float>(score / topScore) * frame.height();
    };

    // Going two at a time shades every other chapter: starts 1, 6, 11 shade levels 1 to 5 and 11
    // onward. The starts must ascend, since the loop stops at the first one past the last level.
    for (size_t i = 0; i < chapterStarts.size(); i += 2) {
        const int first = chapterStarts[i];
        const int end = i + 1 < chapterStarts.size() ? chapterStarts[i + 1] : lastLevel + 1;
        if (first > lastLevel) break;
        const int x0 = static_cast<int>(frame.left + (first - 1) * slot);
        // The end is exclusive, so the band stops at the left edge of the next chapter's first
        // slot.
        const int x1 = static_cast<int>(frame.left + (std::min(end, lastLevel + 1) - 1) * slot);
        FillBox(image, x0, frame.top, x1 - x0, frame.height(), kBand);
    }
    // The small allowance keeps a rounding error from dropping the top line.
    for (double s = 0; s <= topScore + 1e-9; s += step) {
        const int y = static_cast<int>(yOf(s));
        FillBox(image, frame.left, y, frame.width(), 1, kGrid);
        const int value = static_cast<int>(s);
        // Right-aligned 8 pixels short of the axis; 5 is half the digits' height at scale 2.
        DrawNumber(image, value, frame.left - 8 - NumberWidth(value, 2), y - 5, 2, kAxis);
    }
    for (int level = 1; level <= lastLevel; ++level) {
        if (level != 1 && level % 10 != 0) continue;
        const int x = static_cast<int>(xOf(level));
        FillBox(image, x, frame.bottom, 1, 6, kAxis);
        DrawNumber(image, level, x - NumberWidth(level, 2) / 2, frame.bottom + 12, 2, kAxis);
    }
    // The extra pixel closes the corner with the horizontal axis.
    FillBox(image, frame.left, frame.top, 1, frame.height() + 1, kAxis);
    FillBox(image, frame.left, frame.bottom, frame.width(), 1, kAxis);

    const LevelFigures* previous = nullptr;
    for (const LevelFigures& f : levels) {
        if (!f.solved) {
            FillBox(image, static_cast<int>(xOf(f.level)) - 3, frame.bottom - 8, 7, 7, kUnsolved);
            // Breaks the curve, so no line is drawn across an unsolved level.
            previous = nullptr;
            continue;
        }
        const float x = xOf(f.level), y = yOf(DifficultyScore(f));
        // Joins consecutive level numbers only, which relies on the list being in ascending order;
        // a missing level leaves a gap.
        if (previous && previous->level == f.level - 1) {
            DrawLine(image, xOf(previous->level), yOf(DifficultyScore(*previous)), x, y, kCurve, 2);
        }
        FillBox(image, static_cast<int>(x) - 2, static_cast<int>(y) - 2, 5, 5, kCurve);
        previous = &f;
    }
    return image;
}

}  // namespace glimmer::report
