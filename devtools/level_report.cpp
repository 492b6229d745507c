// level_report: the solver's figures for every level of the game's assets, written as
// docs/levels.md (a table) with a plot of the difficulty curve and a contact sheet of the
// rooms beside it.
//
//   level_report [--assets DIR] [--out DIR] [--columns N]
//   level_report [--assets DIR] --explain LEVEL
//
// Writes OUT/levels.md, OUT/levels/difficulty.png, OUT/levels/contact-sheet.png and
// OUT/levels/scores.tsv (OUT is docs unless told). Exit 0 when written (unsolved levels are marked,
// and make it exit 1), 2 on bad arguments or a level that cannot be read. --explain prints one
// level's ways change by change (each change's window and where the hero is) and writes nothing;
// exit 1 when it has no way.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene/data/view.h"
#include "devtools/report/contact_sheet.h"
#include "devtools/report/level_figures.h"
#include "devtools/report/room_ways.h"
#include "devtools/solver/level_solver.h"
#include "devtools/solver/step_schedule.h"
#include "devtools/solver/way_refine.h"
#include "devtools/tool_arguments.h"
#include "devtools/tool_setup.h"
#include "engine/assets/assets.h"
#include "engine/platform/platform.h"
#include "level/level_catalog.h"
#include "level/level_file.h"

namespace {

namespace fs = std::filesystem;
using namespace glimmer;

// Six pixels to a cell both ways for a room of 32 by 18 cells: 32 * 6 = 192 and 18 * 6 = 108.
// Changing one alone would give the picture another shape than the room's.
constexpr int kThumbWidth = 192, kThumbHeight = 108;

// Explain and main also end here when a level cannot be read or a file cannot be written, so those
// failures print the usage and return the same code as a bad argument.
int Usage(std::string_view why) {
    return devtools::RefuseArguments(
        "level_report", why,
        "usage: level_report [--assets DIR] [--out DIR] [--columns N]\n"
        "       level_report [--assets DIR] --explain LEVEL\n");
}

// Joins fixed prose with the run's figures into the whole text of the page. The prose spells out
// numbers such as the 3 steps of the window, while the counting uses report::kLeastWindow, so a
// change to the constant does not reach the words.
std::string Page(std::span<const report::LevelFigures> figures,
                 std::span<const report::CurveBreak> breaks, int unsolved, double seconds) {
    const int levels = static_cast<int>(figures.size());
    // Each level adds 0 or 1. solved() stands first in the condition, so that Loosest() is asked
    // only of a level that has a way.
    int tight = 0;
    for (const report::LevelFigures& f : figures)
        tight += f.solved() && f.Loosest().difficulty.narrowestMargin < report::kLeastWindow;
    std::string page =
        "# The levels\n"
        "\n"
        "Made by `level_report` from the levels in the game's assets; run it again after changing "
        "a level:\n"
        "\n"
        "    ./dev build && build/release/devtools/level_report --out docs\n"
        "\n"
        "Each level is solved afresh by the solver (`level_solve`'s search and figures, on the "
        "hero's own motion code), and so is its mirror. A room's figures are taken over its ways, "
        "not one: the way the search found, that way refined at step resolution (short holds "
        "folded into their neighbours where it still works, then each change of input moved to "
        "the middle of the steps at which it still works), and the mirrored room's way flipped "
        "back, found and refined, where it walks the room. The figures shown are the easiest "
        "way's; *score over ways* is the spread of the score over them. The score sums what "
        "makes a way hard: 3 for each precise input (one that fails a step early or late), 1.5 "
        "for each jump within half a cell of a trap, 0.5 for each jump, 1 for each 200 steps, "
        "and 0.5 for each step the narrowest margin falls short of 8.\n"
        "\n"
        "*Tolerance* is how far every change of input of the most forgiving way (a plan a person "
        "would play) may move, earlier or later, alone, and the way still work, in steps of "
        "20 ms (probed up to 8; a press before the first playable step reads as one on it). "
        "*Window of 3* proves that the room needs no input closer than 3 steps (60 ms): every "
        "change of that way was replayed at every step of its window, and the narrowest window "
        "is at least 3 steps wide.\n"
        "\n";
    // The pieces up to the full stop make one sentence, for example "12 levels, every one solved;
    // none needs an input closer than 3 steps."
    page += std::to_string(levels) + " levels";
    page += unsolved ? ", " + std::to_string(unsolved) + " of them without a way (red on the plot)"
                     : ", every one solved";
    if (tight) {
        page += "; " + std::to_string(tight) + " need an input closer than 3 steps:";
        // The condition must stay the same as in the count above, or the number and the levels
        // listed after it would disagree.
        for (const report::LevelFigures& f : figures) {
            if (f.solved() && f.Loosest().difficulty.narrowestMargin < report::kLeastWindow)
                page += " " + std::to_string(f.level);
        }
        page += ".\n";
    } else {
        page += "; none needs an input closer than 3 steps.\n";
    }
    // snprintf cuts the text at the array's size, so a longer sentence needs a larger array to
    // keep its end.
    char took[160];
    std::snprintf(took, sizeof took,
                  "\nThe report took %.0f s to make (every room and its mirror solved, refined "
                  "and measured, on one core).\n",
                  seconds);
    page += took;
    page +=
        "\n"
        "## The difficulty curve\n"
        "\n"
        "The score by level; the bands are the story's chapters (each closed by a narration).\n"
        "\n"
        "![the difficulty curve](levels/difficulty.png)\n"
        "\n"
        "## Every room\n"
        "\n"
        "Each room a moment after the hero wakes, as the game draws it (its chapter's night, its "
        "far wall, the rain), without the interface and under a night 2.5 times as bright, so "
        "that a room this small still shows its stone. A dark room (`dark: 1`) has no light of its "
        "own in the game, only the hero's, hers and the memory lights; here it is drawn under its "
        "chapter's night like the others, so that its stone shows, without the rim light and the "
        "spikes' glint it never has, and a hollow square after its number marks it.\n"
        "\n"
        "![every room](levels/contact-sheet.png)\n"
        "\n"
        "## The curve's shape\n"
        "\n"
        "The curve should rise over the chapters (each chapter's mean score at least the one "
        "before's; the ending, a chapter of one room, is held only to the calm after its "
        "narration, for one room cannot be both under 80% of the rooms before it and above their "
        "chapter's mean) and breathe: the room after a narration (a chapter's first) and every "
        "fifth "
        "room at most 80% of the rooms around it (the last four before a chapter's first; two "
        "each side of a fifth room). The scores are kept in `levels/scores.tsv`; the test "
        "`CurveShapeTest.TheGamesCurveRisesAndBreathes` checks them against these rules. ";
    if (breaks.empty()) {
        page += "Every room keeps to them.\n";
    } else {
        page += "These rooms do not:\n\n";
        for (const report::CurveBreak& b : breaks)
            page += "- " + std::to_string(b.level) + ": " + b.rule + "\n";
    }
    page +=
        "\n"
        "## Figures by level\n"
        "\n";
    // The table comes last because the text above ends with its heading.
    return page + report::FiguresTable(figures);
}

// The most forgiving way of one room, change by change: the step, what the input becomes, how
// far the change may move and where the hero stands, to find what makes a window narrow.
int Explain(int level, const solver::SolveOptions& options) {
    std::string error, path = LevelResourcePath(level);
    auto text = engine::Resources::LoadText(path);
    auto file = text ? LevelFile::Parse(*text, path + ".txt", error) : std::nullopt;
    // Two failures meet here. With text loaded, the parser refused it and error says why; without
    // text, the parser never ran and error is empty, so the path is named instead.
    if (!file) return Usage(text ? error : "cannot read " + path);
    // Only the ways are filled in: the struct is used here for its Loosest(), and the level's
    // number comes from the parameter.
    report::LevelFigures f;
    f.ways = report::MeasureWays(*file, options).ways;
    if (f.ways.empty()) {
        std::printf("level %d: no way found\n", level);
        return 1;
    }
    solver::LevelSim sim(*file);
    // The most forgiving way is recognised by its address, so the loop must take a reference; a
    // copy would never match.
    for (const report::WayFigures& way : f.ways) {
        std::printf("the %s way%s: %zu steps, narrowest window %d, score %.1f\n", way.name.c_str(),
                    &way == &f.Loosest() ? " (the most forgiving)" : "", way.inputs.size(),
                    way.difficulty.narrowestMargin, report::Score(way.difficulty));
        const std::vector<int> changes = solver::Changes(way.inputs);
        // Each way is walked from a fresh spawn. The hero's state is held here and passed to Step,
        // so one simulator serves all the ways.
        solver::HeroState hero = sim.Spawn();
        // Carries over from one change to the next, so the walk never starts again. With changes
        // at steps 0, 40 and 55, the loop below plays nothing, then inputs 0 to 39, then 40 to 54.
        // This relies on the changes coming in rising order.
        size_t played = 0;
        for (size_t c = 0; c < changes.size(); ++c) {
            const int step = changes[c];
            while (played < static_cast<size_t>(step)) sim.Step(hero, way.inputs[played++]);
            // The new input is read but not yet played, so the hero is shown where he stands as
            // the change comes. His place becomes a cell by shifting the origin to the top left
            // corner: x = -15.5 gives floor(-15.5 + 16) = column 0, and y = 8.5 gives floor(9 -
            // 8.5) = row 0.
            const solver::StepInput in = way.inputs[static_cast<size_t>(step)];
            // The window is asked for by c, the change's place in the list, not by its step
            // number.
            const solver::ChangeWindow w =
                solver::WindowOf(sim, way.inputs, c, options.forcedIdleSteps, 8);
            // The room is 32 by 18 cells about the origin, y up; rows counted from the top.
            std::printf("  step %4d  %-5s%s  window -%d +%d (%d)  column %d, row %d%s\n", step,
                        in.lr < 0   ? "left"
                        : in.lr > 0 ? "right"
                                    : "-",
                        in.jump ? " jump" : "     ", w.early, w.late, w.Width(),
                        static_cast<int>(std::floor(hero.position.x + LevelFile::kWidth / 2.0f)),
                        static_cast<int>(std::floor(LevelFile::kHeight / 2.0f - hero.position.y)),
                        w.Width() < report::kLeastWindow ? "  <- narrow" : "");
        }
    }
    return 0;
}

// The reason for a failure is printed here, so the caller has only to stop.
bool WritePng(const fs::path& path, const engine::Image& image) {
    std::string error;
    if (engine::SavePng(path.string(), image, error)) return true;
    std::fprintf(stderr, "level_report: %s\n", error.c_str());
    return false;
}

}  // namespace

// Reads the arguments, times the game's steps, then either explains one level or measures and
// draws them all. Nothing is written until the loop over the levels has ended, so a level that
// cannot be read or drawn leaves an earlier report as it was.
int main(int argc, char** argv) {
    std::string assets, out = "docs";
    // An explain of 0 means that the option was not given; the parser accepts numbers from 1 up,
    // so no level asked for can be mistaken for it.
    int columns = 10, explain = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // An option given last, without its value, falls through to the final branch and is
        // refused as an unknown argument.
        if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--columns" && i + 1 < argc) {
            auto n = devtools::WholeNumber(argv[++i], 1, 32);
            if (!n) return Usage("--columns takes 1 to 32");
            columns = static_cast<int>(*n);
        } else if (arg == "--explain" && i + 1 < argc) {
            auto n = devtools::WholeNumber(argv[++i], 1, 10000);
            if (!n) return Usage("--explain takes a level's number");
            explain = static_cast<int>(*n);
        } else {
            return Usage("unknown argument " + std::string(arg));
        }
    }
    // A named object, so that it lives until main returns, past the last room loaded and drawn.
    devtools::ToolSetup setup(assets);
    std::vector<int> made = LevelsMade();
    if (made.empty()) return Usage("no levels in " + setup.assets());

    std::string error;
    solver::StepSchedule schedule = solver::MeasureStepSchedule(6001, error);
    // No input frames means that the timing failed, and error holds the reason. The test comes
    // before the schedule's idle steps are used.
    if (schedule.inputFrames.empty()) {
        std::fprintf(stderr, "level_report: cannot time the game's steps: %s\n", error.c_str());
        return 2;
    }
    solver::SolveOptions options;
    // The search and the windows that Explain prints both take these options, so they work with
    // the same number of idle steps.
    options.forcedIdleSteps = schedule.forcedIdleSteps;
    // Leaves before the output folder is made, which is why explaining a level writes nothing.
    if (explain) return Explain(explain, options);
    // A steady clock is not moved when the system's time is set. It starts after the steps are
    // timed, so the page's figure covers the rooms and the pictures but not that measurement.
    const auto started = std::chrono::steady_clock::now();

    std::vector<report::LevelFigures> figures;
    std::vector<report::Thumbnail> rooms;
    int unsolved = 0;
    for (int level : made) {
        std::string path = LevelResourcePath(level);
        auto text = engine::Resources::LoadText(path);
        auto file = text ? LevelFile::Parse(*text, path + ".txt", error) : std::nullopt;
        if (!file) return Usage(text ? error : "cannot read " + path);
        report::LevelFigures f;
        f.level = level;
        // Looked up with find, so a level without a title keeps an empty one and its header gains
        // no entry.
        if (auto title = file->header.find("title"); title != file->header.end())
            f.title = title->second;
        report::RoomWays ways = report::MeasureWays(*file, options);
        f.answer = ways.answer;
        f.searched = ways.searched;
        // Only this member is moved out; ways.reason stays whole for the message below. The
        // figures must be in f before solved() and DifficultyScore() are asked about it.
        f.ways = std::move(ways.ways);
        // A level without a way does not stop the run: it stays in the report and shows in the
        // exit code at the end.
        unsolved += !f.solved();
        std::fprintf(stderr, "level %d: %s, score %.1f over %zu ways\n", level,
                     f.solved() ? "solved" : ways.reason.c_str(), report::DifficultyScore(f),
                     f.ways.size());
        figures.push_back(f);
        engine::Image room = report::RenderRoom(level, kThumbWidth, kThumbHeight, error);
        // An empty image is the sign that drawing failed. The whole run ends here, so the contact
        // sheet is never laid out with a room missing.
        if (room.empty()) return Usage("cannot draw level " + std::to_string(level) + ": " + error);
        rooms.push_back({level, std::move(room), file->Dark()});
    }

    // The same list goes to the plot and to the check of the curve, so both divide the levels into
    // chapters alike.
    std::vector<int> chapterStarts;
    for (const Chapter& chapter : scene_data::kChapters)
        chapterStarts.push_back(chapter.firstLevel);
    std::error_code ec;
    // Makes the output folder along with the one inside it. Folders that exist already are no
    // error, so the report can be made again in place.
    fs::create_directories(fs::path(out) / "levels", ec);
    if (ec) return Usage("cannot make " + out + "/levels: " + ec.message());
    // The pictures are made in turn, and a failure of the first stops before the second is laid
    // out.
    if (!WritePng(fs::path(out) / "levels" / "difficulty.png",
                  report::PlotDifficulty(figures, chapterStarts)) ||
        !WritePng(fs::path(out) / "levels" / "contact-sheet.png",
                  report::LayOutSheet(rooms, columns))) {
        return 2;
    }
    // The rules are checked on the very list that is written to scores.tsv, so the page's verdict
    // and the kept scores rest on the same numbers.
    const std::vector<report::LevelScore> scores = report::Scores(figures);
    const std::vector<report::CurveBreak> breaks = report::CurveBreaks(scores, chapterStarts);
    // Taken before the page is built, because the page quotes it; writing the two text files is
    // not counted.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::ofstream page(fs::path(out) / "levels.md", std::ios::binary | std::ios::trunc);
    page << Page(figures, breaks, unsolved, seconds);
    // Closing writes out what is still buffered, so the test after it also sees a failure at the
    // very end, such as a full disk. A file that did not open fails the same test.
    page.close();
    if (!page) return Usage("cannot write " + out + "/levels.md");
    // The scores come last: if they cannot be written, the pictures and the page are already new
    // while the scores may still be old or cut short.
    std::ofstream kept(fs::path(out) / "levels" / "scores.tsv", std::ios::binary | std::ios::trunc);
    kept << report::ScoresText(scores);
    kept.close();
    if (!kept) return Usage("cannot write " + out + "/levels/scores.tsv");
    // Reached with every file written, so exit 1 means a complete report in which at least one
    // level has no way.
    return unsolved ? 1 : 0;
}
