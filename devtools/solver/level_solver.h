// The level solver: a best-first search over the hero's inputs per physics step (stick left,
// none or right, jump held or not), on the real motion code through LevelSim, for a way from
// the spawn to the beloved that never touches a trap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devtools/solver/level_sim.h"
#include "level/level_file.h"

namespace glimmer::solver {

struct SolveOptions {
    // Steps at the start whose input the game does not read yet (StepSchedule).
    int forcedIdleSteps = 0;
    // The longest way looked for, in steps.
    int maxSteps = 6000;
    // Physics steps the search may simulate in all before it gives up.
    int64_t budget = 4'000'000;
    // States the last pass, over every reachable state, may keep (about 44 bytes each).
    int64_t maxStates = 20'000'000;
};

// What a search can say: a way, a proof that there is none, or neither.
enum class Answer { way, noWay, notFound };

struct Solution {
    Answer answer = Answer::notFound;
    std::vector<StepInput> inputs;  // one per physics step, the last one reaches the beloved
    int64_t searched = 0;           // physics steps simulated
    std::string reason;             // why there is no solution
};

// Searches from the spawn; a found way is replayed exactly from the spawn before it counts.
// Guided passes with the input held for 16, 6 and 3 steps come first (the coarsest may spend
// all it needs), then a search of every state one step at a time, which alone can prove that
// there is no way.
Solution Solve(LevelSim& sim, const SolveOptions& options);

// The room seen in a mirror, left for right, and a way with left and right swapped: a way
// through the mirrored room, flipped, is a way through the room.
LevelFile Mirrored(const LevelFile& level);
std::vector<StepInput> Flipped(std::vector<StepInput> inputs);

// Plays inputs from the spawn; true when the last step reaches the beloved and none before
// it ends the run.
bool Replays(LevelSim& sim, const std::vector<StepInput>& inputs);

struct Difficulty {
    int steps = 0;
    int inputChanges = 0;
    // Changes of input that work only at their own step: one step early or late fails.
    int preciseInputs = 0;
    // The fewest steps at which some change of input still works (capped by the probe).
    int narrowestMargin = 0;
    // How far every change of input may move, earlier or later, and the way still work: the
    // least over the changes of the shorter side (capped by the probe; the first playable
    // step is no limit, a press before it reads as a press on it).
    int tolerance = 0;
    int jumps = 0;
    // Jumps during which the hero comes within half a cell of a trap.
    int jumpsNearTraps = 0;
};

// Probes each change of input of a solution by moving it earlier and later.
Difficulty Measure(LevelSim& sim, const std::vector<StepInput>& inputs, int forcedIdleSteps);

}  // namespace glimmer::solver
