#include "devtools/solver/level_solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>
#include <unordered_map>

#include "core/game_config.h"
#include "devtools/solver/every_state.h"
#include "devtools/solver/jump_reach.h"
#include "devtools/solver/reach_bound.h"
#include "devtools/solver/way_refine.h"
#include "engine/loop/loop.h"

namespace glimmer::solver {
namespace {

constexpr int kW = GameConfig::mapWidth;
constexpr int kH = GameConfig::mapHeight;

constexpr std::array<StepInput, 6> kInputs{
    {{1, false}, {1, true}, {0, false}, {0, true}, {-1, false}, {-1, true}}};

// Rough steps from each cell to the beloved through open cells, walls and traps in the way,
// rising only where ground lies within a jump below: a guide for the search, not a bound.
class DistanceMap {
  public:
    explicit DistanceMap(const LevelSim& sim)
        : jumpCells_(JumpReachCells(sim.Tuning(), engine::Time::fixedDeltaTime())) {
        std::vector<bool> blocked(kW * kH, false), solid(kW * kH, false);
        for (int r = 0; r < kH; ++r) {
            for (int c = 0; c < kW; ++c) {
                blocked[c + kW * r] = sim.Blocked(c, r);
                solid[c + kW * r] = sim.Ground(c, r);
            }
        }
        // A cell the hero can rise into: a standing place at most a full jump below it.
        auto climbable = [&](int c, int r) {
            for (int dc = -1; dc <= 1; ++dc) {
                for (int below = 1; below <= jumpCells_ + 1; ++below) {
                    int x = c + dc, y = r - below;
                    if (x < 0 || x >= kW || y < 0 || y + 1 >= kH) continue;
                    // Ground with room on top: a wall's side is no place to jump from.
                    if (solid[x + kW * y] && !blocked[x + kW * (y + 1)]) return true;
                }
            }
            return false;
        };
        dist_.assign(kW * kH, kFar);
        int gc = CellColumn(sim.Beloved().x), gr = CellRow(sim.Beloved().y);
        if (gc < 0 || gr < 0 || gc >= kW || gr >= kH) return;
        using Item = std::pair<float, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
        dist_[gc + kW * gr] = 0;
        open.push({0.0f, gc + kW * gr});
        // Steps per cell: running 0.09 a step, rising 0.11, falling up to 0.18. The search
        // runs from the goal back along the hero's moves: from a cell a to b by (dc, dr).
        while (!open.empty()) {
            auto [d, b] = open.top();
            open.pop();
            if (d > dist_[b]) continue;
            int bc = b % kW, br = b / kW;
            for (int dc = -1; dc <= 1; ++dc) {
                for (int dr = -1; dr <= 1; ++dr) {
                    if (dc == 0 && dr == 0) continue;
                    int ac = bc - dc, ar = br - dr;
                    if (ac < 0 || ar < 0 || ac >= kW || ar >= kH) continue;
                    int a = ac + kW * ar;
                    if (blocked[a]) continue;
                    if (dr > 0 && !climbable(bc, br)) continue;
                    float cost =
                        std::max(dc != 0 ? 11.0f : 0.0f, dr > 0 ? 9.0f : (dr < 0 ? 6.0f : 0.0f));
                    if (d + cost < dist_[a]) {
                        dist_[a] = d + cost;
                        open.push({d + cost, a});
                    }
                }
            }
        }
    }

    float At(engine::Vector3 p) const {
        int c = std::clamp(CellColumn(p.x), 0, kW - 1), r = std::clamp(CellRow(p.y), 0, kH - 1);
        return dist_[c + kW * r];
    }

  private:
    static constexpr float kFar = 1e6f;
    int jumpCells_;  // rows a held jump clears
    std::vector<float> dist_;
};

// States closer than a cell / cells in position and 0.05 in speed play alike and count as
// one. On the ground the fall speed he kept matters only when he walks off an edge, so it
// counts in coarse steps there.
uint64_t Key(const HeroState& s, float cells) {
    auto q = [](float v, float scale, float offset) {
        return static_cast<uint64_t>(std::max(0.0f, std::round((v + offset) * scale)));
    };
    const bool standing = s.js == Player::JumpState::idle;
    uint64_t key = q(s.position.x, cells, 40) & 0xFFF;
    key = (key << 12) | (q(s.position.y, cells, 40) & 0xFFF);
    key = (key << 9) | (q(s.speed.x, 20, 12) & 0x1FF);
    key = (key << 10) | (q(s.speed.y, standing ? 0.5f : 20.0f, 25) & 0x3FF);
    key = (key << 3) | static_cast<uint64_t>(s.js);
    int frames = s.js == Player::JumpState::jumping ? s.jumpframes : 0;
    return (key << 6) | static_cast<uint64_t>(std::clamp(frames, 0, 63));
}

bool OutOfRoom(const HeroState& s) {
    return s.position.y < GameConfig::allTilesBound.y - 1.0f ||
           std::fabs(s.position.x) > static_cast<float>(kW) * 0.5f + 1.0f;
}

struct Node {
    HeroState state;
    int parent;
    int g;
    StepInput input;
    int length;  // steps the input was held to get here
};

struct Search {
    LevelSim& sim;
    const SolveOptions& options;
    const DistanceMap& guide;
    int64_t& searched;
    int hold;
    float cells;  // position buckets per cell
    int64_t budget;

    // The node that reached the beloved and after how many of its steps, or -1.
    int goal = -1;
    int goalSteps = 0;
    std::vector<Node> nodes;

    void Run(const HeroState& start) {
        using Item = std::pair<float, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
        std::unordered_map<uint64_t, int> best;
        nodes.push_back({start, -1, options.forcedIdleSteps, {}, 0});
        open.push({0.0f, 0});
        best[Key(start, cells)] = options.forcedIdleSteps;
        int64_t spent = 0;
        while (!open.empty() && spent < budget) {
            int index = open.top().second;
            open.pop();
            const Node node = nodes[static_cast<size_t>(index)];
            if (best[Key(node.state, cells)] < node.g) continue;
            if (node.g + hold > options.maxSteps) continue;
            for (size_t i = 0; i < kInputs.size(); ++i) {
                const StepInput input = kInputs[i];
                HeroState s = node.state;
                bool leftFall = false, dead = false;
                int steps = 0;
                StepOutcome outcome = StepOutcome::going;
                for (; steps < hold; ++steps) {
                    bool falling = s.js == Player::JumpState::fall;
                    outcome = sim.Step(s, input);
                    if (!falling || s.js != Player::JumpState::fall) leftFall = true;
                    if (outcome != StepOutcome::going || OutOfRoom(s)) {
                        ++steps;
                        break;
                    }
                }
                spent += steps;
                searched += steps;
                dead =
                    outcome == StepOutcome::died || (outcome == StepOutcome::going && OutOfRoom(s));
                if (outcome == StepOutcome::reached) {
                    nodes.push_back({s, index, node.g + steps, input, steps});
                    goal = static_cast<int>(nodes.size()) - 1;
                    goalSteps = steps;
                    return;
                }
                if (!dead) {
                    int g = node.g + steps;
                    uint64_t key = Key(s, cells);
                    auto [it, fresh] = best.try_emplace(key, g);
                    if (fresh || g < it->second) {
                        it->second = g;
                        nodes.push_back({s, index, g, input, steps});
                        float f = static_cast<float>(g) + 2.0f * guide.At(s.position);
                        open.push({f, static_cast<int>(nodes.size()) - 1});
                    }
                }
                // Held through a fall that never lands, the jump button changes nothing.
                if (!input.jump && !leftFall && i + 1 < kInputs.size() && kInputs[i + 1].jump) ++i;
            }
        }
    }

    std::vector<StepInput> Inputs() const {
        std::vector<StepInput> out;
        for (int i = goal; i > 0; i = nodes[static_cast<size_t>(i)].parent) {
            const Node& n = nodes[static_cast<size_t>(i)];
            out.insert(out.end(), static_cast<size_t>(n.length), n.input);
        }
        std::reverse(out.begin(), out.end());
        out.insert(out.begin(), static_cast<size_t>(options.forcedIdleSteps), StepInput{});
        return out;
    }
};

}  // namespace

Solution Solve(LevelSim& sim, const SolveOptions& options) {
    Solution solution;
    HeroState start = sim.Spawn();
    for (int i = 0; i < options.forcedIdleSteps; ++i) {
        StepOutcome o = sim.Step(start, {});
        ++solution.searched;
        if (o == StepOutcome::reached) {
            solution.answer = Answer::way;
            solution.inputs.assign(static_cast<size_t>(i) + 1, StepInput{});
            return solution;
        }
        if (o == StepOutcome::died) {
            solution.answer = Answer::noWay;
            solution.reason = "no way: the hero dies before he can move";
            return solution;
        }
    }
    // A way counts once it replays from the spawn; one that does not is a fault of the sim.
    auto found = [&](std::vector<StepInput> inputs) {
        if (!Replays(sim, inputs)) {
            solution.reason =
                "not found: a way was found but did not replay the same (state not saved whole)";
            return solution;
        }
        solution.answer = Answer::way;
        solution.inputs = std::move(inputs);
        return solution;
    };
    if (BeyondReach(sim)) {
        solution.answer = Answer::noWay;
        solution.reason =
            "no way: she is beyond every place he can reach (walled off, or above his jump)";
        return solution;
    }
    if (NoFlightReachesHer(sim)) {
        solution.answer = Answer::noWay;
        solution.reason = "no way: no jump or fall from any place he can stand reaches her";
        return solution;
    }
    const DistanceMap guide(sim);
    // Coarse holds find most ways fast, and the coarsest may spend all it needs: its states
    // are few, and a way that turns back far is found there or not at all. Finer holds are
    // for the rooms that need exact timing, each on a share of what is left.
    const struct {
        int hold;
        float cells;
        int64_t percent;  // of the budget left
    } passes[] = {{16, 4, 100}, {6, 8, 25}, {3, 16, 33}, {1, 32, 50}};
    for (const auto& pass : passes) {
        int64_t budget =
            std::max<int64_t>(0, options.budget - solution.searched) * pass.percent / 100;
        Search search{sim, options, guide, solution.searched, pass.hold, pass.cells, budget,
                      -1,  0,       {}};
        search.Run(start);
        if (search.goal >= 0) return found(search.Inputs());
    }
    const EveryStateLimits limits{std::max<int64_t>(0, options.budget - solution.searched),
                                  options.maxSteps, options.maxStates};
    EveryStateResult every = SearchEveryState(sim, start, options.forcedIdleSteps, limits);
    solution.searched += every.searched;
    switch (every.end) {
        case SearchEnd::found: {
            std::vector<StepInput> inputs(static_cast<size_t>(options.forcedIdleSteps));
            inputs.insert(inputs.end(), every.inputs.begin(), every.inputs.end());
            return found(std::move(inputs));
        }
        case SearchEnd::everyStateSearched:
            solution.answer = Answer::noWay;
            solution.reason = "no way: every reachable state was searched (" +
                              std::to_string(every.states) + " states)";
            return solution;
        case SearchEnd::outOfLength:
            solution.reason = "not found within " + std::to_string(options.maxSteps) +
                              " steps a way (every shorter one was searched)";
            return solution;
        case SearchEnd::outOfMemory:
            solution.reason = "not found within the budget of " +
                              std::to_string(options.maxStates) + " states kept";
            return solution;
        case SearchEnd::outOfBudget:
            break;
    }
    solution.reason =
        "not found within the budget of " + std::to_string(options.budget) + " simulated steps";
    return solution;
}

LevelFile Mirrored(const LevelFile& level) {
    LevelFile out = level;
    for (int r = 0; r < LevelFile::kHeight; ++r)
        for (int c = 0; c < LevelFile::kWidth; ++c)
            out.cells[static_cast<size_t>(c + LevelFile::kWidth * r)] =
                level.At(LevelFile::kWidth - 1 - c, r);
    return out;
}

std::vector<StepInput> Flipped(std::vector<StepInput> inputs) {
    for (StepInput& in : inputs) in.lr = -in.lr;
    return inputs;
}

bool Replays(LevelSim& sim, const std::vector<StepInput>& inputs) {
    HeroState s = sim.Spawn();
    for (size_t i = 0; i < inputs.size(); ++i) {
        StepOutcome o = sim.Step(s, inputs[i]);
        bool last = i + 1 == inputs.size();
        if (o == StepOutcome::reached) return last;
        if (o == StepOutcome::died) return false;
    }
    return false;
}

Difficulty Measure(LevelSim& sim, const std::vector<StepInput>& inputs, int forcedIdleSteps) {
    constexpr int kProbe = 8;  // steps each way a change is moved at most
    Difficulty d;
    d.steps = static_cast<int>(inputs.size());
    const std::vector<int> changes = Changes(inputs);
    d.inputChanges = static_cast<int>(changes.size());
    d.narrowestMargin = changes.empty() ? 0 : 2 * kProbe + 1;
    d.tolerance = kProbe;
    for (size_t c = 0; c < changes.size(); ++c) {
        const ChangeWindow w = WindowOf(sim, inputs, c, forcedIdleSteps, kProbe);
        if (w.Width() == 1) ++d.preciseInputs;
        d.narrowestMargin = std::min(d.narrowestMargin, w.Width());
        d.tolerance = std::min(d.tolerance, std::min(w.fromTheStart ? kProbe : w.early, w.late));
    }
    HeroState s = sim.Spawn();
    bool inJump = false, near = false;
    for (const StepInput& in : inputs) {
        Player::JumpState was = s.js;
        sim.Step(s, in);
        if (was == Player::JumpState::idle && s.js == Player::JumpState::jumping) {
            inJump = true;
            near = false;
            ++d.jumps;
        }
        if (inJump) {
            near = near || sim.NearTrap(s, 0.5f);
            if (s.js == Player::JumpState::idle) {
                inJump = false;
                if (near) ++d.jumpsNearTraps;
            }
        }
    }
    if (inJump && near) ++d.jumpsNearTraps;
    return d;
}

}  // namespace glimmer::solver
