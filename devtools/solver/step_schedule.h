// When the hero's physics steps happen in the game started with `--level N`, and which
// frame's input each of them reads, measured on the game's own loop; and the input script
// that gives each step the input a solution asks for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devtools/solver/level_sim.h"

namespace glimmer::solver {

struct StepSchedule {
    // The first steps run before the hero reads any input: they play with none.
    int forcedIdleSteps = 0;
    // For each of the hero's steps, the frame whose input it reads (0 for the forced ones).
    std::vector<uint64_t> inputFrames;
};

// Plays the game scene on level 1 of the assets in use (Resources, DataDirectory as set by
// the caller) until the hero is playable, then the bare loop for the rest: the schedule of
// the first `steps` steps. Empty with error set when the game does not get that far.
StepSchedule MeasureStepSchedule(int steps, std::string& error);

// Keys by frame (Right, Left, Space) for inputs, one per step; header lines become comments.
// Empty with error set when the schedule cannot carry the inputs.
std::string ToInputScript(const std::vector<StepInput>& inputs, const StepSchedule& schedule,
                          const std::vector<std::string>& header, std::string& error);

}  // namespace glimmer::solver
