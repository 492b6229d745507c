// level_generate: proposes rooms of a kind for a difficulty and a seed and writes the first one
// the solver completes, in the level format, with its solution as an input script if asked.
//
//   level_generate [--assets DIR] [--attempts N] [--solution FILE] [--kind KIND]
//                  --difficulty D --seed S [OUT.txt]
//
// KIND: zigzag (the default), pits, tower, drop, corridors, islands or cave.
//
// Exit 0 written (to OUT.txt, or standard output), 1 no proposal solved, 2 bad arguments or
// a file that cannot be written.
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "devtools/solver/level_generator.h"
#include "devtools/solver/step_schedule.h"
#include "devtools/tool_arguments.h"
#include "devtools/tool_setup.h"

namespace {

constexpr const char* kUsage =
    "usage: level_generate [--assets DIR] [--attempts N] [--solution FILE] "
    "[--kind zigzag|pits|tower|drop|corridors|islands|cave] --difficulty D --seed S [OUT.txt]\n";

int Usage(std::string_view why) {
    return glimmer::devtools::RefuseArguments("level_generate", why, kUsage);
}

// Flushing before the stream is tested brings out a failure that would otherwise stay hidden in
// the buffer. A file that did not open fails the same test, so one result covers both cases.
bool Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    using namespace glimmer::solver;
    using glimmer::devtools::WholeNumber;
    std::string assets, outPath, solutionPath;
    GenerateOptions options;
    bool haveDifficulty = false, haveSeed = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // An option counts only when a value follows it. Given last, as in "--difficulty 3
        // --seed", it matches none of these branches, reaches the test for a leading dash and is
        // refused as an unknown option.
        if (arg == "--assets" && i + 1 < argc) {
            // The increment steps over the value, so that the loop does not read it again as an
            // argument of its own.
            assets = argv[++i];
        } else if (arg == "--solution" && i + 1 < argc) {
            solutionPath = argv[++i];
        } else if (arg == "--kind" && i + 1 < argc) {
            auto kind = KindNamed(argv[++i]);
            if (!kind)
                return Usage("--kind takes zigzag, pits, tower, drop, corridors, islands or cave");
            options.kind = *kind;
        } else if (arg == "--difficulty" && i + 1 < argc) {
            auto n = WholeNumber(argv[++i], 1, 10);
            if (!n) return Usage("--difficulty takes 1 to 10");
            options.difficulty = static_cast<int>(*n);
            haveDifficulty = true;
        } else if (arg == "--seed" && i + 1 < argc) {
            auto n = WholeNumber(argv[++i], 0, 1'000'000'000'000LL);
            if (!n) return Usage("--seed takes a number");
            options.seed = static_cast<uint64_t>(*n);
            haveSeed = true;
        } else if (arg == "--attempts" && i + 1 < argc) {
            auto n = WholeNumber(argv[++i], 1, 10000);
            if (!n) return Usage("--attempts takes 1 to 10000");
            options.attempts = static_cast<int>(*n);
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage("unknown option " + std::string(arg));
        } else if (outPath.empty()) {
            outPath = argv[i];
        } else {
            return Usage("one output file at a time");
        }
    }
    // Flags record that both were given, because the values cannot tell: 0 is an accepted seed.
    if (!haveDifficulty || !haveSeed) return Usage("--difficulty and --seed are needed");

    glimmer::devtools::ToolSetup setup(assets);
    std::string error;
    // One schedule serves twice: its idle steps go into the search, and ToInputScript later uses
    // it to write the solution out. It is therefore measured even when no solution file was asked
    // for.
    StepSchedule schedule = MeasureStepSchedule(options.solve.maxSteps + 1, error);
    if (schedule.inputFrames.empty()) {
        std::fprintf(stderr, "level_generate: cannot time the game's steps: %s\n", error.c_str());
        return 2;
    }
    // This has to be set before Generate, which takes the options as they stand at the call.
    options.solve.forcedIdleSteps = schedule.forcedIdleSteps;
    options.solve.budget = 400'000;
    auto room = Generate(options);
    if (!room) {
        std::fprintf(stderr, "level_generate: none of %d proposals could be completed\n",
                     options.attempts);
        return 1;
    }
    const std::string text = room->level.ToText();
    // Messages go to the error stream, so standard output carries the level's text alone and can
    // be piped into a file.
    if (outPath.empty()) {
        std::fputs(text.c_str(), stdout);
    } else if (!Write(outPath, text)) {
        std::fprintf(stderr, "level_generate: cannot write %s\n", outPath.c_str());
        return 2;
    }
    if (!solutionPath.empty()) {
        // An empty script counts as a failure, like a file that cannot be written. The level has
        // been written by now, so exit 2 from here leaves it in place without its solution.
        std::string script =
            ToInputScript(room->solution.inputs, schedule,
                          {room->level.header["made"] + ", solved by the generator's solver",
                           "steps " + std::to_string(room->solution.inputs.size())},
                          error);
        if (script.empty() || !Write(solutionPath, script)) {
            std::fprintf(stderr, "level_generate: cannot write %s %s\n", solutionPath.c_str(),
                         error.c_str());
            return 2;
        }
    }
    // The attempt is reported with the difficulty and seed, so that a room sent to standard output
    // can still be matched to the arguments it came from.
    std::fprintf(stderr, "level_generate: proposal %d of difficulty %d, seed %llu: %zu steps\n",
                 room->attempt, options.difficulty, static_cast<unsigned long long>(options.seed),
                 room->solution.inputs.size());
    return 0;
}
