/*
 * Turns the room's tiles into water bodies and waterfalls, then finds the body at a given point.
 * The loadLevel signal runs CreatWater, which clears the previous water, flags exposed surfaces,
 * joins them into runs, traces falls from the open ends and makes the objects. waterHorIndex
 * changes meaning on the way: surface flags while the layout is worked out, then one-based
 * positions in horWaterList, which GetPosWater reads. The splash pool is made in Awake and shared
 * by the bodies, so it outlives each rebuild.
 */
#include "environment/water_mgr.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/loop.h"
#include "engine/render/render.h"
#include "environment/water_hor.h"
#include "environment/water_ver.h"

namespace glimmer {
namespace {

constexpr int kColumns = WaterMgr::kColumns;
// Rows that can hold tiles; the index grid has one more, for water lying on top of the highest
// row.
constexpr int kRoomRows = GameConfig::mapHeight;
// Where a body stands above the floor line of its row.
constexpr float kBodyLift = 0.2f;

}  // namespace

engine::Ref<WaterMgr> WaterMgr::instance_;

// Tiles are stored row by row from the bottom, and a block shorter than the room reads as empty
// past its end.
bool HadTile(const TileBlock& tiles, int x, int y) {
    if (x < 0 || x >= kColumns || y < 0 || y >= kRoomRows) return false;
    const size_t i = static_cast<size_t>(x + kColumns * y);
    return i < tiles.size() && tiles[i] != nullptr;
}

void WaterMgr::Awake() {
    // The newest manager wins: an older one is destroyed with its object before instance_ moves
    // on.
    if (WaterMgr* older = instance_.get(); older && older != this) {
        scene().Destroy(older->gameObject());
    }
    instance_ = this;
    // Idle splashes are hidden, so that the frame's walks over the scene pass them by.
    horWaterPool = std::make_shared<SplashPool>(
        [this] { return CreatSplash(); },
        [](engine::ParticleSystem* splash) { splash->gameObject().SetActive(false); },
        [](engine::ParticleSystem* splash) { splash->gameObject().SetActive(true); },
        kMostSplashesKept);
    connections_.Listen(signals::loadLevel, this, &WaterMgr::CreatWater);
    connections_.Listen(signals::waterPush, this, &WaterMgr::Push);
}

void WaterMgr::Push(const WaterPush& push) {
    Water_hor* water = GetPosWater(push.at);
    if (!water) return;
    // Both pushes go to the body found at push.at; if the point ahead lies past that strip's end,
    // AddForce drops it.
    water->AddForce({push.at.x, push.at.y}, push.force);
    water->AddForce(push.ahead, push.aheadForce);
}

engine::ParticleSystem* WaterMgr::CreatSplash() {
    if (!splashTemplate) return nullptr;
    // Made in the open, so that it wakes (and makes room for its burst) now, even while the
    // level that holds the manager is still hidden, and not at its first splash.
    engine::GameObject& splash = scene().Instantiate(*splashTemplate);
    splash.SetParent(&gameObject());
    auto* particles = splash.GetComponent<engine::ParticleSystem>();
    if (particles) ++splashesMade_;
    return particles;
}

int WaterMgr::SplashDemand(size_t falls, float rainPerSecond) {
    const float step = engine::Time::fixedDeltaTime();
    const float meanSpacing = 0.5f * static_cast<float>(Water_ver::kFewestStepsBetweenPushes +
                                                        Water_ver::kMostStepsBetweenPushes);
    // With a step of 0.02 s the mean spacing of 3.5 steps gives about 14.3 pushes a second. Four
    // falls and 30 drops a second make 87.1, times 1.25 and 1.02 s is 111.1, so 112 splashes.
    const float fallPushes = step > 0 ? 1 / (meanSpacing * step) : 0;
    const float perSecond = static_cast<float>(falls) * fallPushes + std::max(rainPerSecond, 0.0f);
    const float out = std::ceil(1.25f * perSecond * (Water_hor::wait1sce + step));
    // Past a bound no room reaches (a rate that is no number among them).
    constexpr float kMost = 1 << 16;
    return out < kMost ? static_cast<int>(out) : static_cast<int>(kMost);
}

void WaterMgr::SizeSplashPool() {
    if (horWaterList.empty()) return;
    const int demand = SplashDemand(verWaterList.size(), rainPerSecond);
    horWaterPool->Widen(demand);
    for (const auto& body : horWaterList) {
        // Each list gets room for the whole demand, since the splashes are not shared out evenly
        // between bodies.
        if (body) body->ReserveSplashes(static_cast<size_t>(std::max(demand, kMostSplashesKept)));
    }
    WarmSplashes(std::max(demand, kSplashesMadeAhead));
}

void WaterMgr::WarmSplashes(int count) {
    while (splashesMade_ < count) {
        engine::ParticleSystem* splash = CreatSplash();
        // Without a template or particle system splashesMade_ would not rise, and the loop would
        // never end.
        if (!splash) return;
        horWaterPool->EnPool(splash);
    }
}

void WaterMgr::CreatWater(const TileBlock& tiles) {
    Clear();
    FlagSurfaces(tiles);
    std::vector<Cell> runs;
    FindRuns(runs);
    std::vector<Cell> falls;
    FindFalls(tiles, runs, falls);
    // The flags must go before bodies are numbered: a leftover 1 would read as the first body
    // wherever a run got none.
    for (auto& column : waterHorIndex) column.fill(0);
    MakeBodies(tiles, runs);
    MakeFalls(falls);
    SizeSplashPool();
}

void WaterMgr::Clear() {
    for (const auto& body : horWaterList) {
        if (body) scene().Destroy(body->gameObject());
    }
    for (const auto& fall : verWaterList) {
        if (fall) scene().Destroy(fall->gameObject());
    }
    horWaterList.clear();
    verWaterList.clear();
}

// Flag (c, r) is 1 where the cell is empty and stands on a tile or on the room's floor.
void WaterMgr::FlagSurfaces(const TileBlock& tiles) {
    for (auto& column : waterHorIndex) column.fill(0);
    for (auto& column : waterHorIndex) column[0] = 1;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRoomRows; ++r) {
            // Going upwards, a tile clears the flag the tile below it set. Tiles in rows 0 and 1
            // leave only row 2 flagged; a tile in the top row flags the extra row.
            if (!HadTile(tiles, c, r)) continue;
            waterHorIndex[static_cast<size_t>(c)][static_cast<size_t>(r)] = 0;
            waterHorIndex[static_cast<size_t>(c)][static_cast<size_t>(r + 1)] = 1;
        }
    }
}

// Pairs of first and last cell of each run of flagged cells, rows from the top down.
void WaterMgr::FindRuns(std::vector<Cell>& runs) const {
    // FindFalls relies on this order from the top down to cut higher falls at lower ones.
    for (int r = kRows - 1; r >= 0; --r) {
        int first = -1;
        for (int c = 0; c < kColumns; ++c) {
            const bool flagged = waterHorIndex[static_cast<size_t>(c)][static_cast<size_t>(r)] != 0;
            if (flagged && first < 0) first = c;
            if (!flagged && first >= 0) {
                runs.push_back({first, r});
                runs.push_back({c - 1, r});
                first = -1;
            }
        }
        // A run that reaches the last column meets no unflagged cell to close it.
        if (first >= 0) {
            runs.push_back({first, r});
            runs.push_back({kColumns - 1, r});
        }
    }
}

// Pairs of top and bottom grid point of each waterfall; a grid point (c, r) is the left edge
// of column c on the floor line of row r.
void WaterMgr::FindFalls(const TileBlock& tiles, const std::vector<Cell>& runs,
                         std::vector<Cell>& falls) const {
    for (size_t i = 0; i < runs.size(); ++i) {
        const Cell end = runs[i];
        const bool isFirst = i % 2 == 0;
        const int n = isFirst ? end.c - 1 : end.c + 1;
        const Cell top{isFirst ? end.c : end.c + 1, end.r};
        if (HadTile(tiles, n, end.r)) continue;  // walled
        // Row 0 also serves ends at the room's sides, where there is no column to search.
        int landing = 0;
        if (n >= 0 && n < kColumns) {
            for (int r = end.r; r >= 1; --r) {
                if (waterHorIndex[static_cast<size_t>(n)][static_cast<size_t>(r)] != 0) {
                    landing = r;
                    break;
                }
            }
        }
        // A lower fall on the same line cuts the earlier, higher one where it begins.
        for (size_t j = 1; j < falls.size(); j += 2) {
            if (falls[j].c == top.c && falls[j].r < end.r) {
                falls[j] = top;
                break;
            }
        }
        falls.push_back(top);
        falls.push_back({top.c, landing});
    }
}

void WaterMgr::MakeBodies(const TileBlock& tiles, const std::vector<Cell>& runs) {
    if (!bodyTemplate) return;
    for (size_t i = 0; i + 1 < runs.size(); i += 2) {
        const Cell first = runs[i];
        const Cell last = runs[i + 1];
        const float xl = static_cast<float>(first.c - kColumns / 2);
        const float xr = static_cast<float>(last.c - kColumns / 2 + 1);
        const float xm = (xl + xr) / 2;
        engine::GameObject& go = scene().Instantiate(*bodyTemplate, &gameObject());
        go.transform().set_position(
            {xm, static_cast<float>(first.r - kRoomRows / 2) + kBodyLift, 0});
        Water_hor* body = go.GetComponent<Water_hor>();
        if (!body) continue;
        // Bit 1 marks the left end open, bit 2 the right.
        const int radian = (HadTile(tiles, first.c - 1, first.r) ? 0 : 1) +
                           (HadTile(tiles, last.c + 1, last.r) ? 0 : 2);
        body->Init(xl - xm, xr - xm, radian, horWaterPool);
        horWaterList.push_back(body);
        // Numbers start at 1, so that 0 can mean no water.
        const auto number = static_cast<int32_t>(horWaterList.size());
        for (int c = first.c; c <= last.c; ++c) {
            waterHorIndex[static_cast<size_t>(c)][static_cast<size_t>(first.r)] = number;
        }
    }
}

void WaterMgr::MakeFalls(const std::vector<Cell>& falls) {
    if (!fallTemplate) return;
    for (size_t i = 0; i + 1 < falls.size(); i += 2) {
        const Cell top = falls[i];
        const Cell bottom = falls[i + 1];
        // A floor-level run open at the room's side lands where it starts, leaving nothing to
        // draw.
        if (top.r == bottom.r) continue;
        const float yt = static_cast<float>(top.r - kRoomRows / 2);
        const float yb = static_cast<float>(bottom.r - kRoomRows / 2);
        engine::GameObject& go = scene().Instantiate(*fallTemplate, &gameObject());
        go.transform().set_position(
            {static_cast<float>(top.c - kColumns / 2), (yt + yb) / 2 - 0.05f, 0});
        Water_ver* fall = go.GetComponent<Water_ver>();
        if (!fall) continue;
        // Init works out the foot from the position, so that is set first. Rows 5 to 2 give a
        // strip 2.9 tall, its foot on the lower floor line and its top 0.1 below the upper one.
        fall->Init(yt - yb - 0.1f);
        verWaterList.push_back(fall);
    }
}

Water_hor* WaterMgr::GetPosWater(engine::Vector3 pos) const {
    const float px = pos.x + static_cast<float>(kColumns / 2);
    const float py = pos.y + static_cast<float>(kRoomRows / 2);
    // Far outside (or not a number): none, before any cast to int.
    if (!(px >= 0 && px < kColumns && py >= 0 && py < kRows)) return nullptr;
    const float fc = std::floor(px);
    const int c = static_cast<int>(fc);
    // Floored before the shift, so that a y just below a floor line is not rounded up into the row
    // above.
    const int r = static_cast<int>(std::floor(pos.y)) + kRoomRows / 2;
    if (c < 0 || c >= kColumns || r < 0 || r >= kRows) return nullptr;
    auto at = [this](int col, int row) {
        int32_t i = waterHorIndex[static_cast<size_t>(col)][static_cast<size_t>(row)];
        return i > 0 && static_cast<size_t>(i) <= horWaterList.size()
                   ? horWaterList[static_cast<size_t>(i - 1)].get()
                   : nullptr;
    };
    if (waterHorIndex[static_cast<size_t>(c)][static_cast<size_t>(r)] != 0) return at(c, r);
    const float f = px - fc;
    if (f >= 0.9f && c <= kColumns - 2 &&
        waterHorIndex[static_cast<size_t>(c + 1)][static_cast<size_t>(r)] != 0) {
        return at(c + 1, r);
    }
    // The foot of a fall from a left end lies exactly on a column's left edge, so f is 0 while its
    // water is in the column before; this finds it.
    if (f <= 0.1f && c >= 1 &&
        waterHorIndex[static_cast<size_t>(c - 1)][static_cast<size_t>(r)] != 0) {
        return at(c - 1, r);
    }
    return nullptr;
}

}  // namespace glimmer
