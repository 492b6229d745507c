// The level solver: one step of the hero's own motion code in the solver's sim, and whole
// solves of our levels, the easy and the hardest (the suite solves every level).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "devtools/solver/level_solver.h"
#include "devtools/solver/step_schedule.h"
#include "devtools/tool_setup.h"
#include "level/level_file.h"

namespace {

using namespace glimmer::solver;

glimmer::LevelFile Level(int n) {
    std::ifstream in(std::string(GLIMMER_SOURCE_DIR) + "/assets/Levels/" + std::to_string(n) +
                     ".txt");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    return *glimmer::LevelFile::Parse(text.str(), "level", error);
}

int ForcedIdleSteps() {
    // The static measures on the first call and keeps the number, so the levels BM_Solve runs
    // share one measurement; setup lives only while it is taken.
    static const int forced = [] {
        glimmer::devtools::ToolSetup setup(GLIMMER_ASSETS_DIR);
        std::string error;
        return MeasureStepSchedule(10, error).forcedIdleSteps;
    }();
    return forced;
}

void BM_SimStep(benchmark::State& state) {
    LevelSim sim(Level(10));
    HeroState start = sim.Spawn();
    HeroState s = start;
    int steps = 0;
    for (auto _ : state) {
        // Returns to the spawn state when the count reaches 60, so the timed steps repeat one
        // short stretch. The count restarts at 0, so the flag given to Step is true for 0 to 29
        // and false for 30 to 59.
        if (++steps == 60) {
            s = start;
            steps = 0;
        }
        benchmark::DoNotOptimize(sim.Step(s, {1, steps < 30}));
    }
}
BENCHMARK(BM_SimStep);

void BM_Solve(benchmark::State& state) {
    SolveOptions options;
    // Set before the loop, which keeps the measuring out of the timings.
    options.forcedIdleSteps = ForcedIdleSteps();
    LevelSim sim(Level(static_cast<int>(state.range(0))));
    int64_t searched = 0;
    for (auto _ : state) {
        Solution solution = Solve(sim, options);
        // Overwritten by each solve: the counter reports the last search, not a sum.
        searched = solution.searched;
        benchmark::DoNotOptimize(solution.inputs.data());
    }
    state.counters["searched_steps"] = static_cast<double>(searched);
}
BENCHMARK(BM_Solve)->Arg(1)->Arg(7)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
