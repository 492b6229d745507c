// The level generator: proposes rooms for a difficulty and a seed (a zigzag of ledges up the
// room, gaps and spikes growing with the difficulty) and keeps the first the solver completes.
// The same difficulty and seed always give the same room.
#pragma once

#include <cstdint>
#include <optional>

#include "devtools/solver/level_solver.h"
#include "level/level_file.h"

namespace glimmer::solver {

struct GenerateOptions {
    int difficulty = 1;  // 1 (a stroll) to 10
    uint64_t seed = 1;
    int attempts = 40;  // proposals tried before giving up
    SolveOptions solve;
};

struct GeneratedRoom {
    LevelFile level;
    Solution solution;
    int attempt = 0;  // which proposal (from 0) the solver completed
};

// One proposal, unchecked.
LevelFile ProposeRoom(int difficulty, uint64_t seed);

// The first proposal the solver completes, or nothing.
std::optional<GeneratedRoom> Generate(const GenerateOptions& options);

}  // namespace glimmer::solver
