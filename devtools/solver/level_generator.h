// The level generator: proposes rooms of a kind for a difficulty and a seed (a zigzag of ledges
// up the room, pillars over spiked pits, a tower, a drop from the ceiling, stacked low
// corridors, stones over a spiked floor, a cave; gaps and spikes growing with the difficulty) and
// keeps the first the solver completes. The same kind, difficulty and seed always give the same
// room.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "devtools/solver/level_solver.h"
#include "level/level_file.h"

namespace glimmer::solver {

enum class RoomKind { zigzag, pits, tower, drop, corridors, islands, cave };

// The kind's name on the command line and in a room's "made" line; nothing for a name that
// is not a kind.
std::string_view KindName(RoomKind kind);
std::optional<RoomKind> KindNamed(std::string_view name);

struct GenerateOptions {
    RoomKind kind = RoomKind::zigzag;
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
LevelFile ProposeRoom(RoomKind kind, int difficulty, uint64_t seed);
inline LevelFile ProposeRoom(int difficulty, uint64_t seed) {
    return ProposeRoom(RoomKind::zigzag, difficulty, seed);
}

// The first proposal the solver completes, or nothing.
std::optional<GeneratedRoom> Generate(const GenerateOptions& options);

}  // namespace glimmer::solver
