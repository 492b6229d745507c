/*
 * Turns the solver's measurements of each level into one score and presents the scores as a
 * markdown table, a plain text list and a plotted curve. Score weighs a single way, and
 * DifficultyScore takes a level's easiest way, so the table, the list and the plot agree on the
 * number. Scores reduces the figures to LevelScore records, which ScoresText writes and
 * ParseScores reads back. CurveBreaks works on those records alone, so it can judge freshly
 * computed scores or ones read from text. Unsolved levels stay in the data and are marked as such,
 * but are left out of means and curve lines.
 */
#include "devtools/report/level_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <sstream>
#include <utility>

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
    int left, top, right, bottom;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// A round step for the score axis giving four to eight lines.
double AxisStep(double top) {
    // Takes the smallest step that fits the top score into at most eight intervals: for 37, steps
    // 1 and 2 give too many, and 5 gives 7.4. A top above 800 falls through to 200.
    for (double step : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0}) {
        if (top / step <= 8) return step;
    }
    return 200;
}

}  // namespace

const WayFigures& LevelFigures::Best() const {
    // The result is dereferenced at once, so ways must not be empty; callers check solved() first.
    // Of equal scores the first way listed wins.
    return *std::min_element(ways.begin(), ways.end(), [](const auto& a, const auto& b) {
        return Score(a.difficulty) < Score(b.difficulty);
    });
}

const WayFigures& LevelFigures::Loosest() const {
    return *std::max_element(ways.begin(), ways.end(), [](const auto& a, const auto& b) {
        // Pairs compare the margin first and the tolerance only on a tie: margin 4 with tolerance
        // 1 beats margin 3 with tolerance 9.
        const solver::Difficulty &x = a.difficulty, &y = b.difficulty;
        return std::pair(x.narrowestMargin, x.tolerance) <
               std::pair(y.narrowestMargin, y.tolerance);
    });
}

double Score(const solver::Difficulty& d) {
    // Two precise inputs, one jump near a trap, 6 jumps in all, 600 steps and a margin of 5 give 6
    // + 1.5 + 3 + 3 + 1.5 = 15. A jump near a trap carries its own weight besides that of the
    // jumps. Margins of 8 or more add nothing.
    return 3.0 * d.preciseInputs + 1.5 * d.jumpsNearTraps + 0.5 * d.jumps + d.steps / 200.0 +
           0.5 * std::max(0, 8 - d.narrowestMargin);
}

double DifficultyScore(const LevelFigures& f) {
    return f.solved() ? Score(f.Best().difficulty) : 0;
}

std::string FiguresTable(std::span<const LevelFigures> levels) {
    std::string out =
        "| level | title | steps | input changes | precise inputs | narrowest margin | jumps | "
        "jumps next to traps | score | score over ways | tolerance | window of 3 |\n"
        "|---:|---|---:|---:|---:|---:|---:|---:|---:|---|---|---|\n";
    char line[640];
    for (const LevelFigures& f : levels) {
        std::string title = f.title;
        std::replace(title.begin(), title.end(), '|', '/');  // keeps the row's cells
        if (!f.solved()) {
            const char* answer = f.answer == solver::Answer::noWay ? "no way" : "not found";
            // The answer stands in the steps column, and nine empty cells fill the row up to the
            // header's twelve columns. A new column needs a cell here too.
            std::snprintf(line, sizeof line, "| %d | %s | %s | | | | | | | | | |\n", f.level,
                          title.c_str(), answer);
        } else {
            const solver::Difficulty& d = f.Best().difficulty;
            // Best has the lowest score by definition, so only the upper end of the spread has to
            // be searched for.
            double low = Score(d), high = low;
            for (const WayFigures& way : f.ways) high = std::max(high, Score(way.difficulty));
            // The last two columns describe the most forgiving way, which may be a different one
            // from the easiest way behind the other figures; its name is printed with the
            // tolerance.
            const WayFigures& loose = f.Loosest();
            const int window = loose.difficulty.narrowestMargin;
            std::snprintf(line, sizeof line,
                          "| %d | %s | %d | %d | %d | %d | %d | %d | %.1f | %.1f to %.1f over %zu "
                          "| ±%d (%s) | %s, %d steps |\n",
                          f.level, title.c_str(), d.steps, d.inputChanges, d.preciseInputs,
                          d.narrowestMargin, d.jumps, d.jumpsNearTraps, low, low, high,
                          f.ways.size(), loose.difficulty.tolerance, loose.name.c_str(),
                          window >= kLeastWindow ? "yes" : "NO", window);
        }
        out += line;
    }
    return out;
}

std::vector<LevelScore> Scores(std::span<const LevelFigures> levels) {
    std::vector<LevelScore> out;
    for (const LevelFigures& f : levels) out.push_back({f.level, DifficultyScore(f), f.solved()});
    return out;
}

std::string ScoresText(std::span<const LevelScore> levels) {
    std::string out;
    char line[64];
    for (const LevelScore& s : levels) {
        if (s.solved) {
            // Two decimals are kept, so a score read back by ParseScores can differ from the
            // computed one by up to half a hundredth.
            std::snprintf(line, sizeof line, "%d\t%.2f\n", s.level, s.score);
        } else {
            std::snprintf(line, sizeof line, "%d\t-\n", s.level);
        }
        out += line;
    }
    return out;
}

bool ParseScores(const std::string& text, std::vector<LevelScore>& out) {
    // Earlier contents are dropped even when parsing fails. After a false return, out holds the
    // lines read before the bad one. Empty text is accepted and gives no levels.
    out.clear();
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0) return false;
        LevelScore s;
        size_t used = 0;
        try {
            s.level = std::stoi(line.substr(0, tab), &used);
            // stoi stops quietly at the first character that is no digit, so the count of
            // characters used must reach the tab; otherwise "12x" would pass as 12. The score gets
            // the same check against its full length.
            if (used != tab) return false;
            const std::string score = line.substr(tab + 1);
            s.solved = score != "-";
            if (s.solved) {
                s.score = std::stod(score, &used);
                if (used != score.size()) return false;
            }
        } catch (const std::exception&) {
            // stoi and stod throw both on text without a number and on a number out of range;
            // either makes the line malformed.
            return false;
        }
        out.push_back(s);
    }
    return true;
}

std::vector<CurveBreak> CurveBreaks(std::span<const LevelScore> levels,
                                    std::span<const int> chapterStarts) {
    std::vector<CurveBreak> breaks;
    // Gives null both for a level that is absent and for one that is unsolved, so the rules below
    // skip the two alike.
    auto scoreOf = [&](int level) -> const LevelScore* {
        for (const LevelScore& f : levels)
            if (f.level == level && f.solved) return &f;
        return nullptr;
    };
    auto mean = [&](int from, int to) {  // over the solved levels in [from, to]
        double sum = 0;
        int n = 0;
        for (int level = from; level <= to; ++level) {
            if (const LevelScore* f = scoreOf(level)) {
                sum += f->score;
                ++n;
            }
        }
        // -1 stands for no solved room in the range. Callers must test for it before comparing, or
        // an empty range would look like a very easy one.
        return n ? sum / n : -1.0;
    };
    int last = 0;
    for (const LevelScore& f : levels) last = std::max(last, f.level);
    char text[160];
    for (size_t i = 1; i < chapterStarts.size(); ++i) {
        const int first = chapterStarts[i], before = chapterStarts[i - 1];
        // Inclusive end: with starts 1, 11 and 21 the second chapter is 11 to 20, and the last one
        // runs to the highest level in the data.
        const int end = i + 1 < chapterStarts.size() ? chapterStarts[i + 1] - 1 : last;
        // A chapter of one room is held by the calm after its narration alone: the same room
        // cannot be both under 80% of the rooms before it and above their chapter's mean.
        if (end == first) continue;
        const double was = mean(before, first - 1), is = mean(first, end);
        // Equal means are no break, and neither is a chapter without solved rooms, since there is
        // nothing to compare.
        if (was >= 0 && is >= 0 && is < was) {
            std::snprintf(text, sizeof text,
                          "its chapter's mean %.1f is below the one before's %.1f", is, was);
            breaks.push_back({first, text});
        }
    }
    auto calmer = [&](int level, double around, const char* what) {
        const LevelScore* f = scoreOf(level);
        // With a mean of 10 around it, a room may score up to 8.0; 8.1 is a break. An unsolved
        // room, or one with no solved neighbours, is passed over.
        if (!f || around < 0 || f->score <= kCalmer * around) return;
        std::snprintf(text, sizeof text, "%s: %.1f, not under %.0f%% of the %.1f around it", what,
                      f->score, kCalmer * 100, around);
        breaks.push_back({level, text});
    };
    for (size_t i = 1; i < chapterStarts.size(); ++i) {
        const int first = chapterStarts[i];
        // The first chapter is not checked, as no rooms come before it. A range that reaches below
        // level 1 just finds fewer rooms.
        calmer(first, mean(first - 4, first - 1), "after a narration");
    }
    for (int level = 5; level <= last; level += 5) {
        double sum = 0;
        int n = 0;
        // The room itself is left out of the mean, so its own score cannot hide a break. If level
        // 10 is the last, only 8 and 9 count.
        for (int other : {level - 2, level - 1, level + 1, level + 2}) {
            if (const LevelScore* f = scoreOf(other)) {
                sum += f->score;
                ++n;
            }
        }
        calmer(level, n ? sum / n : -1.0, "a fifth room");
    }
    // The rules ran one after another, so their breaks are put in level order here. A room can
    // appear more than once, and std::sort does not fix the order of its entries.
    std::sort(breaks.begin(), breaks.end(),
              [](const CurveBreak& a, const CurveBreak& b) { return a.level < b.level; });
    return breaks;
}

engine::Image PlotDifficulty(std::span<const LevelFigures> levels,
                             std::span<const int> chapterStarts, int width, int height) {
    engine::Image image(width, height, kBackground);
    const Frame frame{48, 16, width - 16, height - 36};
    // Both maxima start at 1, so the divisions by them below are never by zero, even with no
    // levels or none solved.
    int lastLevel = 1;
    double topScore = 1;
    for (const LevelFigures& f : levels) {
        lastLevel = std::max(lastLevel, f.level);
        topScore = std::max(topScore, DifficultyScore(f));
    }
    const double step = AxisStep(topScore);
    // Rounded up to a whole step, so the top grid line lies on the frame's upper edge: 37 with
    // step 5 becomes 40.
    topScore = std::ceil(topScore / step) * step;
    // Level n sits in the middle of its slot; the score rises upward.
    const float slot = static_cast<float>(frame.width()) / static_cast<float>(lastLevel);
    // At the default width the frame is 1136 pixels wide; with 71 levels a slot is 16, and level
    // 10 is centred at 48 + 9.5 * 16 = 200.
    auto xOf = [&](double level) { return frame.left + static_cast<float>(level - 0.5) * slot; };
    auto yOf = [&](double score) {
        return frame.bottom - static_cast<float>(score / topScore) * frame.height();
    };

    // Every other chapter gets a band, the first included; those between keep the background. The
    // end is exclusive here, unlike in CurveBreaks.
    for (size_t i = 0; i < chapterStarts.size(); i += 2) {
        const int first = chapterStarts[i];
        const int end = i + 1 < chapterStarts.size() ? chapterStarts[i + 1] : lastLevel + 1;
        // Leaving the loop at this point relies on the chapter starts being in ascending order.
        if (first > lastLevel) break;
        const int x0 = static_cast<int>(frame.left + (first - 1) * slot);
        const int x1 = static_cast<int>(frame.left + (std::min(end, lastLevel + 1) - 1) * slot);
        FillBox(image, x0, frame.top, x1 - x0, frame.height(), kBand);
    }
    // The small slack keeps the top line even if the running sum were to land slightly above
    // topScore.
    for (double s = 0; s <= topScore + 1e-9; s += step) {
        const int y = static_cast<int>(yOf(s));
        FillBox(image, frame.left, y, frame.width(), 1, kGrid);
        const int value = static_cast<int>(s);
        DrawNumber(image, value, frame.left - 8 - NumberWidth(value, 2), y - 5, 2, kAxis);
    }
    for (int level = 1; level <= lastLevel; ++level) {
        if (level != 1 && level % 10 != 0) continue;
        const int x = static_cast<int>(xOf(level));
        FillBox(image, x, frame.bottom, 1, 6, kAxis);
        DrawNumber(image, level, x - NumberWidth(level, 2) / 2, frame.bottom + 12, 2, kAxis);
    }
    // Axes are drawn after the bands and grid so that those do not cover them.
    FillBox(image, frame.left, frame.top, 1, frame.height() + 1, kAxis);
    FillBox(image, frame.left, frame.bottom, frame.width(), 1, kAxis);

    const LevelFigures* previous = nullptr;
    for (const LevelFigures& f : levels) {
        if (!f.solved()) {
            FillBox(image, static_cast<int>(xOf(f.level)) - 3, frame.bottom - 8, 7, 7, kUnsolved);
            // Clearing previous breaks the curve at an unsolved level instead of drawing a line
            // across it. The check for neighbouring level numbers below does the same where a
            // level is missing from the list.
            previous = nullptr;
            continue;
        }
        const float x = xOf(f.level), y = yOf(DifficultyScore(f));
        if (previous && previous->level == f.level - 1) {
            DrawLine(image, xOf(previous->level), yOf(DifficultyScore(*previous)), x, y, kCurve, 2);
        }
        FillBox(image, static_cast<int>(x) - 2, static_cast<int>(y) - 2, 5, 5, kCurve);
        previous = &f;
    }
    return image;
}

}  // namespace glimmer::report
