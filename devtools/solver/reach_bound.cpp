#include "devtools/solver/reach_bound.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/game_config.h"
#include "devtools/solver/flight_bound.h"
#include "devtools/solver/jump_reach.h"
#include "engine/loop/loop.h"

namespace glimmer::solver {
namespace {

constexpr int kW = GameConfig::mapWidth;
constexpr int kH = GameConfig::mapHeight;
// Past the room's edge the air is open; one ring of cells round it keeps the ways round.
constexpr int kPadW = kW + 2, kPadH = kH + 2;
// What float sums and the casts' snap to a wall (half their thin side) can add to a rise.
constexpr float kSlack = 0.06f;
// What float sums can move a body's edge: a stand's ends are widened by it, and what is taken
// out of one narrowed.
constexpr float kNear = 0.01f;

float CellBottom(int row) {
    return static_cast<float>(GameConfig::allTilesBound.y + row);
}

}  // namespace

int CellColumn(float x) {
    return static_cast<int>(std::floor(x - static_cast<float>(GameConfig::allTilesBound.x)));
}
int CellRow(float y) {
    return static_cast<int>(std::floor(y - static_cast<float>(GameConfig::allTilesBound.y)));
}

float RiseBound(const HeroTuning& tuning, float stepSeconds) {
    const float jump = JumpRise(tuning, true, stepSeconds);
    // Landing under a ceiling keeps up to one step less than a jump's speed; walking out from
    // under it, he moves up with it a step on the ground and then as a fall.
    float kept = 0;
    for (float speed = tuning.speedLimitHigh.y - tuning.gravity; speed > 0; speed -= tuning.gravity)
        kept += speed * stepSeconds;
    kept += std::max(0.0f, tuning.speedLimitHigh.y - tuning.gravity) * stepSeconds;
    return std::max(jump, kept) + kSlack;
}

namespace {

// The cells his centre can be in, as a bound: grown from the spawn through open cells up to a
// held jump above the highest place he can stand, with that place.
struct CellReach {
    std::vector<bool> seen;  // by At, over the room and a ring of cells round it
    float highest = 0;       // the highest his centre can be at while he stands or spawns

    static size_t At(int c, int r) { return static_cast<size_t>((c + 1) + kPadW * (r + 1)); }
    static bool Inside(int c, int r) { return c >= -1 && r >= -1 && c <= kW && r <= kH; }
    bool Seen(int c, int r) const { return Inside(c, r) && seen[At(c, r)]; }
};

CellReach GrowCells(const LevelSim& sim) {
    const Bodies boxes = sim.Boxes();
    const float rise = RiseBound(sim.Tuning(), engine::Time::fixedDeltaTime());
    // He stands while the thin box cast down from his centre, his body's half height long,
    // meets ground: his centre is then at most that and the cast's half thickness above it.
    const float standing = boxes.body.y + kCastHalfThin;
    auto open = [&](int c, int r) {
        return c < 0 || r < 0 || c >= kW || r >= kH || !sim.Blocked(c, r);
    };
    auto ground = [&](int c, int r) {
        return c >= 0 && r >= 0 && c < kW && r < kH && sim.Ground(c, r);
    };

    const engine::Vector2 spawn = sim.Spawn().position.xy() + boxes.centreOffset;
    const int sc = CellColumn(spawn.x), sr = CellRow(spawn.y);
    CellReach cells;
    cells.highest = spawn.y;
    // Each round grows the cells under the bound; a place to stand found higher raises it.
    for (;;) {
        const float top = cells.highest + rise;
        cells.seen.assign(kPadW * kPadH, false);
        std::vector<std::pair<int, int>> todo{{sc, sr}};
        cells.seen[CellReach::At(sc, sr)] = true;
        float raised = cells.highest;
        while (!todo.empty()) {
            auto [c, r] = todo.back();
            todo.pop_back();
            // Standing on row r - 1 puts his feet on its top; his body may sink into stone
            // no deeper than the casts' skin. The cast down reaches the next column's ground
            // only where his body can be beside it, above it.
            const bool under = ground(c, r - 1) || (ground(c - 1, r - 1) && open(c - 1, r)) ||
                               (ground(c + 1, r - 1) && open(c + 1, r));
            if (under && CellBottom(r) + boxes.body.y - Player::skin <= top)
                raised = std::max(raised, CellBottom(r) + standing);
            for (int dc = -1; dc <= 1; ++dc) {
                for (int dr = -1; dr <= 1; ++dr) {
                    const int nc = c + dc, nr = r + dr;
                    if (!CellReach::Inside(nc, nr) || cells.seen[CellReach::At(nc, nr)] ||
                        !open(nc, nr))
                        continue;
                    if (CellBottom(nr) > top) continue;
                    cells.seen[CellReach::At(nc, nr)] = true;
                    todo.push_back({nc, nr});
                }
            }
        }
        if (raised <= cells.highest) break;
        cells.highest = raised;
    }
    return cells;
}

}  // namespace

bool BeyondReach(const LevelSim& sim) {
    const CellReach cells = GrowCells(sim);
    const float rise = RiseBound(sim.Tuning(), engine::Time::fixedDeltaTime());
    // To touch her his contact box must meet hers: his centre within the two half sizes.
    const Bodies boxes = sim.Boxes();
    const engine::Vector2 her = sim.Beloved();
    const engine::Vector2 reach = boxes.contact + boxes.beloved;
    if (cells.highest + rise < her.y - reach.y) return true;
    for (int c = CellColumn(her.x - reach.x); c <= CellColumn(her.x + reach.x); ++c) {
        for (int r = CellRow(her.y - reach.y); r <= CellRow(her.y + reach.y); ++r) {
            if (cells.Seen(c, r)) return false;
        }
    }
    return true;
}

namespace {

// Where the centre of a body standing on one row can be across: a stretch of the room, in
// units from its left edge.
struct Stand {
    int row;  // his feet on the top of the row below
    float from, to;
};

// Closed stretches with an open stretch taken out.
void TakeOut(std::vector<Stand>& stands, float from, float to) {
    std::vector<Stand> kept;
    for (const Stand& s : stands) {
        if (s.from <= std::min(s.to, from)) kept.push_back({s.row, s.from, std::min(s.to, from)});
        if (std::max(s.from, to) <= s.to) kept.push_back({s.row, std::max(s.from, to), s.to});
    }
    stands.swap(kept);
}

float Gap(float fromA, float toA, float fromB, float toB) {
    return std::max(0.0f, std::max(fromA, fromB) - std::min(toA, toB));
}

// Every place he can stand, a stretch per row: over a floor the cast down from his centre
// meets, where neither his body nor his contact box can be for stone or a trap beside him,
// and where the cells his centre can be in allow it.
std::vector<Stand> Stands(const LevelSim& sim, const CellReach& cells, float low, float high) {
    const Bodies boxes = sim.Boxes();
    // The cast down is his body's width less the skin on each side; sideways the casts keep
    // his body out of stone but for that skin, and his contact box must not meet a trap.
    const float cast = boxes.body.x - Player::skin;
    // Over a floor with stone on it, the cast that would meet the floor is the one that keeps
    // him out of the stone; with a trap on it, a contact box no narrower than the cast meets
    // the trap wherever the cast meets the floor. Either way no place, to the last bit.
    const bool trapsTakeWholeFloors = boxes.contact.x >= cast;
    auto covered = [&](int c, int r) {
        return r < kH && sim.Blocked(c, r) && (sim.Ground(c, r) || trapsTakeWholeFloors);
    };
    std::vector<Stand> all;
    for (int r = 1; r <= kH; ++r) {
        std::vector<Stand> row;
        for (int c = 0; c < kW; ++c) {
            if (!sim.Ground(c, r - 1) || covered(c, r)) continue;
            const float from = static_cast<float>(c) - cast - kNear;
            const float to = static_cast<float>(c + 1) + cast + kNear;
            if (!row.empty() && row.back().to >= from) {
                row.back().to = to;
            } else {
                row.push_back({r, from, to});
            }
        }
        for (int c = 0; c < kW && r < kH; ++c) {
            if (!sim.Blocked(c, r)) continue;
            const float side = sim.Ground(c, r) ? cast : boxes.contact.x;
            TakeOut(row, static_cast<float>(c) - side + kNear,
                    static_cast<float>(c + 1) + side - kNear);
        }
        // His centre is in the rows his standing height spans; columns none of them allows
        // are no place for it, taken out a run at a time so no edge is left between two.
        auto seen = [&](int c) {
            for (int cr = CellRow(CellBottom(r) + low); cr <= CellRow(CellBottom(r) + high); ++cr)
                if (cells.Seen(c, cr)) return true;
            return false;
        };
        for (int c = -1; c <= kW;) {
            if (seen(c)) {
                ++c;
                continue;
            }
            const int first = c;
            while (c <= kW && !seen(c)) ++c;
            TakeOut(row, static_cast<float>(first) + kNear, static_cast<float>(c) - kNear);
        }
        all.insert(all.end(), row.begin(), row.end());
    }
    return all;
}

}  // namespace

bool NoFlightReachesHer(const LevelSim& sim) {
    const auto flight =
        FlightBound::Of(sim.Tuning(), engine::Time::fixedDeltaTime(), static_cast<float>(kH + 4));
    if (!flight) return false;
    const Bodies boxes = sim.Boxes();
    // Standing, his feet are at most the cast's half thickness above the floor's top and at
    // most the skin below it (sideways, the casts leave that much of his body free to sink
    // into a corner): his centre this far above the row's bottom.
    const float low = boxes.body.y - Player::skin - kNear;
    const float high = boxes.body.y + kCastHalfThin + kNear;
    const CellReach cells = GrowCells(sim);
    const std::vector<Stand> stands = Stands(sim, cells, low, high);

    // In units from the room's bottom left corner, as the stands are.
    const engine::Vector2 corner(static_cast<float>(GameConfig::allTilesBound.x), CellBottom(0));
    const engine::Vector2 spawn = sim.Spawn().position.xy() + boxes.centreOffset - corner;
    // To touch her his contact box must meet hers: his centre within the two half sizes.
    const engine::Vector2 reach = boxes.contact + boxes.beloved;
    const engine::Vector2 her = sim.Beloved() - corner;

    // From where he stands (or spawns), across from..to with his centre at most top high:
    // whether a flight can touch her, or land on a stand.
    auto flies = [&](float gap, float rise) { return gap <= flight->AcrossAt(rise); };
    auto touches = [&](float from, float to, float top) {
        return flies(Gap(from, to, her.x - reach.x, her.x + reach.x), her.y - reach.y - top);
    };
    auto lands = [&](float from, float to, float top, const Stand& on) {
        return flies(Gap(from, to, on.from, on.to), static_cast<float>(on.row) + low - top);
    };

    if (touches(spawn.x, spawn.x, spawn.y)) return false;
    std::vector<bool> reached(stands.size(), false);
    std::vector<size_t> todo;
    for (size_t i = 0; i < stands.size(); ++i) {
        if (lands(spawn.x, spawn.x, spawn.y, stands[i])) {
            reached[i] = true;
            todo.push_back(i);
        }
    }
    while (!todo.empty()) {
        const Stand from = stands[todo.back()];
        todo.pop_back();
        const float top = static_cast<float>(from.row) + high;
        if (touches(from.from, from.to, top)) return false;
        for (size_t i = 0; i < stands.size(); ++i) {
            if (reached[i] || !lands(from.from, from.to, top, stands[i])) continue;
            reached[i] = true;
            todo.push_back(i);
        }
    }
    return true;
}

}  // namespace glimmer::solver
