// level_report: the solver's figures for every level of the game's assets, written as
// docs/levels.md (a table) with a plot of the difficulty curve and a contact sheet of the
// rooms beside it.
//
//   level_report [--assets DIR] [--out DIR] [--columns N]
//
// Writes OUT/levels.md, OUT/levels/difficulty.png and OUT/levels/contact-sheet.png (OUT is
// docs unless told). Exit 0 when written (unsolved levels are marked, and make it exit 1), 2
// on bad arguments or a level that cannot be read.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene/data/view.h"
#include "devtools/report/contact_sheet.h"
#include "devtools/report/level_figures.h"
#include "devtools/solver/level_solver.h"
#include "devtools/solver/step_schedule.h"
#include "devtools/tool_arguments.h"
#include "devtools/tool_setup.h"
#include "engine/assets/assets.h"
#include "engine/platform/platform.h"
#include "level/level_catalog.h"
#include "level/level_file.h"

namespace {

namespace fs = std::filesystem;
using namespace glimmer;

constexpr int kThumbWidth = 192, kThumbHeight = 108;

int Usage(std::string_view why) {
    return devtools::RefuseArguments(
        "level_report", why, "usage: level_report [--assets DIR] [--out DIR] [--columns N]\n");
}

std::string Page(const std::string& table, int levels, int unsolved) {
    std::string page =
        "# The levels\n"
        "\n"
        "Made by `level_report` from the levels in the game's assets; run it again after changing "
        "a level:\n"
        "\n"
        "    ./dev build && build/release/devtools/level_report --out docs\n"
        "\n"
        "Each level is solved afresh by the solver (`level_solve`'s search and figures, on the "
        "hero's own motion code). The score sums what makes a way hard: 3 for each precise input "
        "(one that fails a step early or late), 1.5 for each jump within half a cell of a trap, "
        "0.5 for each jump, 1 for each 200 steps, and 0.5 for each step the narrowest margin falls "
        "short of 8. ";
    page += std::to_string(levels) + " levels";
    page += unsolved ? ", " + std::to_string(unsolved) + " of them unsolved (red on the plot).\n"
                     : ", every one solved.\n";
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
        "that a room this small still shows its stone.\n"
        "\n"
        "![every room](levels/contact-sheet.png)\n"
        "\n"
        "## Figures by level\n"
        "\n";
    return page + table;
}

bool WritePng(const fs::path& path, const engine::Image& image) {
    std::string error;
    if (engine::SavePng(path.string(), image, error)) return true;
    std::fprintf(stderr, "level_report: %s\n", error.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets, out = "docs";
    int columns = 10;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--columns" && i + 1 < argc) {
            auto n = devtools::WholeNumber(argv[++i], 1, 32);
            if (!n) return Usage("--columns takes 1 to 32");
            columns = static_cast<int>(*n);
        } else {
            return Usage("unknown argument " + std::string(arg));
        }
    }
    devtools::ToolSetup setup(assets);
    std::vector<int> made = LevelsMade();
    if (made.empty()) return Usage("no levels in " + setup.assets());

    std::string error;
    solver::StepSchedule schedule = solver::MeasureStepSchedule(6001, error);
    if (schedule.inputFrames.empty()) {
        std::fprintf(stderr, "level_report: cannot time the game's steps: %s\n", error.c_str());
        return 2;
    }
    solver::SolveOptions options;
    options.forcedIdleSteps = schedule.forcedIdleSteps;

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
        if (auto title = file->header.find("title"); title != file->header.end())
            f.title = title->second;
        {
            solver::LevelSim sim(*file);
            solver::Solution solution = solver::Solve(sim, options);
            f.solved = solution.answer == solver::Answer::way;
            f.searched = solution.searched;
            if (f.solved)
                f.difficulty = solver::Measure(sim, solution.inputs, options.forcedIdleSteps);
        }
        unsolved += !f.solved;
        std::fprintf(stderr, "level %d: %s, score %.1f\n", level, f.solved ? "solved" : "unsolved",
                     report::DifficultyScore(f));
        figures.push_back(f);
        engine::Image room = report::RenderRoom(level, kThumbWidth, kThumbHeight, error);
        if (room.empty()) return Usage("cannot draw level " + std::to_string(level) + ": " + error);
        rooms.push_back({level, std::move(room)});
    }

    std::vector<int> chapterStarts;
    for (const Chapter& chapter : scene_data::kChapters)
        chapterStarts.push_back(chapter.firstLevel);
    std::error_code ec;
    fs::create_directories(fs::path(out) / "levels", ec);
    if (ec) return Usage("cannot make " + out + "/levels: " + ec.message());
    if (!WritePng(fs::path(out) / "levels" / "difficulty.png",
                  report::PlotDifficulty(figures, chapterStarts)) ||
        !WritePng(fs::path(out) / "levels" / "contact-sheet.png",
                  report::LayOutSheet(rooms, columns))) {
        return 2;
    }
    std::ofstream page(fs::path(out) / "levels.md", std::ios::binary | std::ios::trunc);
    page << Page(report::FiguresTable(figures), static_cast<int>(made.size()), unsolved);
    page.close();
    if (!page) return Usage("cannot write " + out + "/levels.md");
    return unsolved ? 1 : 0;
}
