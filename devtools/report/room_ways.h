// A room's figures taken over several of its ways, not one: the way the solver found, that way
// refined at step resolution, and the way through the mirrored room flipped back, refined too.
// The room is as hard as its easiest way, and as forgiving as its most forgiving one.
#pragma once

#include <string>
#include <vector>

#include "devtools/solver/level_solver.h"
#include "level/level_file.h"

namespace glimmer::report {

struct WayFigures {
    std::string name;  // found, refined, mirrored, mirrored refined
    solver::Difficulty difficulty;
    std::vector<solver::StepInput> inputs;  // a step each, from the spawn
};

struct RoomWays {
    solver::Answer answer = solver::Answer::notFound;
    std::string reason;    // why there is no way, when there is none
    int64_t searched = 0;  // steps the solver simulated
    std::vector<WayFigures> ways;
};

// Solves the room and its mirror, refines both ways and measures every way that replays in
// the room. One engine at a time: no other LevelSim may be alive.
RoomWays MeasureWays(const LevelFile& level, const solver::SolveOptions& options);

}  // namespace glimmer::report
