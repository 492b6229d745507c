// A breadth-first search over every state the hero can reach, one step at a time, each state
// kept by its exact bytes: when it runs out of states without finding the beloved, no input
// whatever gets there, which is the one way to tell "no way" from "not found".
#pragma once

#include <cstdint>
#include <vector>

#include "devtools/solver/level_sim.h"

namespace glimmer::solver {

struct EveryStateLimits {
    int64_t budget = 0;     // physics steps it may simulate
    int maxSteps = 0;       // the longest way, counted from the spawn
    int64_t maxStates = 0;  // states it may keep (about 44 bytes each)
};

enum class SearchEnd { found, everyStateSearched, outOfBudget, outOfLength, outOfMemory };

struct EveryStateResult {
    SearchEnd end = SearchEnd::outOfBudget;
    std::vector<StepInput> inputs;  // from start, when found
    int64_t searched = 0;           // physics steps simulated
    int64_t states = 0;             // distinct states kept
};

// Searches from start, which is startStep steps from the spawn; the shortest way is found.
EveryStateResult SearchEveryState(LevelSim& sim, const HeroState& start, int startStep,
                                  const EveryStateLimits& limits);

// Two states are one here exactly when every byte a step reads is the same. The jump's count
// is read only while jumping (a fall never reads it and landing sets it to 0), so elsewhere it
// counts as 0; the depth axis never changes, so it is not kept.
struct ExactState {
    float x = 0, y = 0, vx = 0, vy = 0;
    int32_t jumpframes = 0;
    uint8_t js = 0;
    bool operator==(const ExactState&) const = default;
};

ExactState Exact(const HeroState& state);
HeroState Expand(const ExactState& state, const HeroState& like);

// Below the room's floor nothing holds him and nothing lifts him: he falls for ever.
bool BelowTheRoom(const HeroState& state);

}  // namespace glimmer::solver
