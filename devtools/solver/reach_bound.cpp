#include "devtools/solver/reach_bound.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/game_config.h"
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

bool BeyondReach(const LevelSim& sim) {
    const Bodies boxes = sim.Boxes();
    const float rise = RiseBound(sim.Tuning(), engine::Time::fixedDeltaTime());
    // He stands while the thin box cast down from his centre, his body's half height long,
    // meets ground: his centre is then at most that and the cast's half thickness above it.
    const float standing = boxes.body.y + 0.05f;
    auto inside = [](int c, int r) { return c >= -1 && r >= -1 && c <= kW && r <= kH; };
    auto open = [&](int c, int r) {
        return c < 0 || r < 0 || c >= kW || r >= kH || !sim.Blocked(c, r);
    };
    auto ground = [&](int c, int r) {
        return c >= 0 && r >= 0 && c < kW && r < kH && sim.Ground(c, r);
    };
    auto at = [](int c, int r) { return static_cast<size_t>((c + 1) + kPadW * (r + 1)); };

    const engine::Vector2 spawn = sim.Spawn().position.xy() + boxes.centreOffset;
    const int sc = CellColumn(spawn.x), sr = CellRow(spawn.y);
    float highest = spawn.y;  // the highest his centre can be at while he stands or spawns
    std::vector<bool> seen;
    // Each round grows the cells under the bound; a place to stand found higher raises it.
    for (;;) {
        const float top = highest + rise;
        seen.assign(kPadW * kPadH, false);
        std::vector<std::pair<int, int>> todo{{sc, sr}};
        seen[at(sc, sr)] = true;
        float raised = highest;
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
                    if (!inside(nc, nr) || seen[at(nc, nr)] || !open(nc, nr)) continue;
                    if (CellBottom(nr) > top) continue;
                    seen[at(nc, nr)] = true;
                    todo.push_back({nc, nr});
                }
            }
        }
        if (raised <= highest) break;
        highest = raised;
    }
    // To touch her his contact box must meet hers: his centre within the two half sizes.
    const engine::Vector2 her = sim.Beloved();
    const engine::Vector2 reach = boxes.contact + boxes.beloved;
    if (highest + rise < her.y - reach.y) return true;
    for (int c = CellColumn(her.x - reach.x); c <= CellColumn(her.x + reach.x); ++c) {
        for (int r = CellRow(her.y - reach.y); r <= CellRow(her.y + reach.y); ++r) {
            if (inside(c, r) && seen[at(c, r)]) return false;
        }
    }
    return true;
}

}  // namespace glimmer::solver
