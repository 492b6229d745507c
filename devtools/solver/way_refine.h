// A found way made into one a person would play: fewer changes of input, each moved to the
// middle of the steps at which it still works. The figures of a room are then those of its
// ways, not of the holds the search happened to try.
#pragma once

#include <optional>
#include <vector>

#include "devtools/solver/level_sim.h"

namespace glimmer::solver {

// Plays inputs from the spawn, the last one held on for up to grace steps past the end; the
// way up to the step that reaches her, or nothing when he dies or never gets there.
std::optional<std::vector<StepInput>> Settle(LevelSim& sim, const std::vector<StepInput>& inputs,
                                             int grace);

// The steps where the input changes (a change at step 0 counts when it is not idle).
std::vector<int> Changes(const std::vector<StepInput>& inputs);

// How far the change c of a way may move alone, earlier and later, the way still working: up
// to probe steps each way, never past its neighbours or the first playable step.
struct ChangeWindow {
    int early = 0, late = 0;
    bool fromTheStart = false;  // the earlier side stopped at the first playable step
    int Width() const { return 1 + early + late; }
};
ChangeWindow WindowOf(LevelSim& sim, const std::vector<StepInput>& way, size_t c,
                      int forcedIdleSteps, int probe);

// The way with its short holds folded into their neighbours where it still works, then each
// change of input moved to the middle of its window (probed up to probe steps each way), then,
// while some window is narrower than wantedWindow steps, the changes just before it moved to
// widen it. The first forcedIdleSteps steps stay idle; the result replays.
std::vector<StepInput> Refine(LevelSim& sim, const std::vector<StepInput>& way, int forcedIdleSteps,
                              int wantedWindow = 3, int probe = 12);

}  // namespace glimmer::solver
