// level_solve: finds a way through a level file on the real motion code and prints it as an
// input script for the game started with `--level N`, with its length and how hard it is.
//
//   level_solve [--assets DIR] [--budget STEPS] [--max-steps STEPS] [--max-states N] FILE.txt
//   level_solve [--assets DIR] [--budget STEPS] [--max-steps STEPS] [--max-states N] --figures
//   FILE.txt...
//
// Exit 0 solved (the script on standard output), 1 no way (proven: no open cells join him to
// her, no jump or fall from a place he can stand reaches her, or every state he can reach was
// searched), 3 not found within the budget (there may still be a way), 2 bad arguments, an
// unreadable level or a way too long to script. With --figures
// it prints no scripts but a table, one tab-separated line of figures per level, for collecting
// them over the whole game; exit 1 when any level has no way, else 3 when any was not found.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/solver/level_solver.h"
#include "devtools/solver/step_schedule.h"
#include "devtools/tool_arguments.h"
#include "devtools/tool_setup.h"
#include "level/level_file.h"

namespace {

constexpr const char* kUsage =
    "usage: level_solve [--assets DIR] [--budget STEPS] [--max-steps STEPS] [--max-states N] "
    "FILE.txt\n"
    "       level_solve [--assets DIR] [--budget STEPS] [--max-steps STEPS] [--max-states N] "
    "--figures "
    "FILE.txt...\n";

int Usage(std::string_view why) {
    return glimmer::devtools::RefuseArguments("level_solve", why, kUsage);
}

std::optional<glimmer::LevelFile> ReadLevel(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (!in || !(text << in.rdbuf())) {
        std::fprintf(stderr, "level_solve: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    std::string error;
    auto level = glimmer::LevelFile::Parse(text.str(), path, error);
    if (!level) std::fprintf(stderr, "level_solve: %s\n", error.c_str());
    return level;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace glimmer::solver;
    using glimmer::devtools::WholeNumber;
    std::string assets;
    std::vector<std::string> paths;
    bool figures = false;
    SolveOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (arg == "--budget" && i + 1 < argc) {
            auto n = WholeNumber(argv[++i], 1, std::numeric_limits<long long>::max());
            if (!n) return Usage("--budget takes a positive number of steps");
            options.budget = *n;
        } else if (arg == "--max-steps" && i + 1 < argc) {
            auto n = WholeNumber(argv[++i], 1, 100000);
            if (!n) return Usage("--max-steps takes a number of steps from 1 to 100000");
            options.maxSteps = static_cast<int>(*n);
        } else if (arg == "--max-states" && i + 1 < argc) {
            auto n = WholeNumber(argv[++i], 1, 4000000000LL);
            if (!n) return Usage("--max-states takes a number of states from 1 to 4000000000");
            options.maxStates = *n;
        } else if (arg == "--figures") {
            figures = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage("unknown option " + std::string(arg));
        } else {
            paths.emplace_back(arg);
        }
    }
    if (paths.empty()) return Usage("no level file given");
    if (paths.size() > 1 && !figures) return Usage("one level file at a time");

    // Every file is read before any search, so a bad name fails at once.
    std::vector<glimmer::LevelFile> levels;
    for (const std::string& path : paths) {
        auto level = ReadLevel(path);
        if (!level) return 2;
        levels.push_back(std::move(*level));
    }

    glimmer::devtools::ToolSetup setup(assets);
    std::string error;
    StepSchedule schedule = MeasureStepSchedule(options.maxSteps + 1, error);
    if (schedule.inputFrames.empty()) {
        std::fprintf(stderr, "level_solve: cannot time the game's steps: %s\n", error.c_str());
        return 2;
    }
    options.forcedIdleSteps = schedule.forcedIdleSteps;

    if (figures)
        std::puts(
            "level\tsteps\tinput_changes\tprecise_inputs\tnarrowest_margin\tjumps\t"
            "jumps_near_traps\tsearched");
    int noWay = 0, notFound = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string& path = paths[i];
        const std::string name = std::filesystem::path(path).filename().string();
        LevelSim sim(levels[i]);
        Solution solution = Solve(sim, options);
        if (solution.answer != Answer::way) {
            std::fprintf(stderr, "level_solve: %s: %s (searched %lld steps)\n", path.c_str(),
                         solution.reason.c_str(), static_cast<long long>(solution.searched));
            const bool proven = solution.answer == Answer::noWay;
            if (figures) std::printf("%s\t%s\n", name.c_str(), proven ? "no way" : "not found");
            ++(proven ? noWay : notFound);
            continue;
        }
        Difficulty d = Measure(sim, solution.inputs, options.forcedIdleSteps);
        if (figures) {
            std::printf("%s\t%d\t%d\t%d\t%d\t%d\t%d\t%lld\n", name.c_str(), d.steps, d.inputChanges,
                        d.preciseInputs, d.narrowestMargin, d.jumps, d.jumpsNearTraps,
                        static_cast<long long>(solution.searched));
            std::fflush(stdout);
            continue;
        }
        std::vector<std::string> header = {
            name + ", solved by level_solve",
            "steps " + std::to_string(d.steps) + " (physics steps from the first playable one)",
            "input changes " + std::to_string(d.inputChanges) + ", precise inputs " +
                std::to_string(d.preciseInputs) + ", narrowest margin " +
                std::to_string(d.narrowestMargin) + " steps",
            "jumps " + std::to_string(d.jumps) + ", next to traps " +
                std::to_string(d.jumpsNearTraps),
            "searched " + std::to_string(solution.searched) + " steps",
        };
        std::string script = ToInputScript(solution.inputs, schedule, header, error);
        if (script.empty()) {
            std::fprintf(stderr, "level_solve: %s\n", error.c_str());
            return 2;
        }
        std::fputs(script.c_str(), stdout);
    }
    return noWay ? 1 : notFound ? 3 : 0;
}
