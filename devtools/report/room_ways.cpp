#include "devtools/report/room_ways.h"

#include <optional>

#include "devtools/solver/way_refine.h"

namespace glimmer::report {

RoomWays MeasureWays(const LevelFile& level, const solver::SolveOptions& options) {
    using namespace solver;
    RoomWays room;
    std::optional<std::vector<StepInput>> mirrored;
    {
        LevelSim mirror(Mirrored(level));
        Solution solution = Solve(mirror, options);
        room.searched += solution.searched;
        if (solution.answer == Answer::way) mirrored = Flipped(std::move(solution.inputs));
    }
    LevelSim sim(level);
    Solution solution = Solve(sim, options);
    room.searched += solution.searched;
    room.answer = solution.answer;
    room.reason = solution.reason;
    auto add = [&](const char* name, const std::vector<StepInput>& way) {
        room.ways.push_back({name, Measure(sim, way, options.forcedIdleSteps), way});
    };
    if (solution.answer == Answer::way) {
        add("found", solution.inputs);
        add("refined", Refine(sim, solution.inputs, options.forcedIdleSteps));
    }
    // The mirror's way counts only where it walks this room too; a room with no way here has
    // none there either, unless the motion treats the sides apart.
    if (mirrored && Replays(sim, *mirrored)) {
        if (room.answer != Answer::way) {
            room.answer = Answer::way;
            room.reason.clear();
        }
        add("mirrored", *mirrored);
        add("mirrored refined", Refine(sim, *mirrored, options.forcedIdleSteps));
    }
    return room;
}

}  // namespace glimmer::report
