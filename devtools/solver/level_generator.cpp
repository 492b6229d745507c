#include "devtools/solver/level_generator.h"

#include <algorithm>
#include <string>

namespace glimmer::solver {
namespace {

using Cell = LevelFile::Cell;
constexpr int kW = LevelFile::kWidth;
constexpr int kH = LevelFile::kHeight;

// splitmix64: the same numbers on every machine and library, unlike the standard
// distributions.
class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // lo..hi, both included.
    int Between(int lo, int hi) {
        return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
    }
    bool Chance(int percent) { return Between(1, 100) <= percent; }

  private:
    uint64_t state_;
};

struct Room {
    LevelFile level;
    void Set(int c, int r, Cell cell) {
        if (c < 0 || r < 0 || c >= kW || r >= kH) return;
        level.cells[static_cast<size_t>(c + kW * r)] = cell;
    }
    Cell At(int c, int r) const { return level.At(c, r); }
};

}  // namespace

LevelFile ProposeRoom(int difficulty, uint64_t seed) {
    const int d = std::clamp(difficulty, 1, 10);
    Random random(seed * 0x100000001B3ull + static_cast<uint64_t>(d));
    Room room;
    room.level.cells.fill(Cell::Empty);
    room.level.header["title"] = "无名之夜";
    room.level.header["hint"] = "她在光的尽头。";
    for (int r = 0; r < kH; ++r) {
        room.Set(0, r, Cell::Ground);
        room.Set(kW - 1, r, Cell::Ground);
    }
    for (int c = 0; c < kW; ++c) {
        room.Set(c, 0, Cell::Ground);
        room.Set(c, 1, Cell::Ground);
    }
    const int floorTop = 2;  // the row the hero stands in on the floor
    const int spawnColumn = random.Between(1, 3);
    room.Set(spawnColumn, floorTop, Cell::Spawn);

    // Ledges from the spawn in a zigzag: each a gap and a rise from the last, turning at the
    // walls, so the way climbs the whole room.
    int dir = 1;
    int edge = spawnColumn + 1;  // the last ledge's end in the direction of travel
    int stand = floorTop;        // the row the hero stands in on it
    const int ledges = 4 + d;
    const int widest = std::max(2, 6 - d / 3);
    int goalColumn = edge, goalRow = stand;
    for (int i = 0; i < ledges && stand + 3 < kH - 1; ++i) {
        int gap = random.Between(1, 2 + std::min(3, d / 2));
        int rise = random.Between(d < 3 ? 0 : -1, d < 6 ? 2 : 3);
        int width = random.Between(2, widest);
        int nearEnd = edge + dir * (gap + 1);
        int farEnd = nearEnd + dir * (width - 1);
        if (farEnd < 2 || farEnd > kW - 3) {
            // Turn at the wall: the next ledge above, jumped onto from the end of this one.
            dir = -dir;
            rise = std::max(rise, 2);
            nearEnd = edge + dir * 1;
            farEnd = nearEnd + dir * (width - 1);
        }
        farEnd = std::clamp(farEnd, 1, kW - 2);
        // Ledges stand clear of the floor, with room beneath for water to lie and fall.
        int groundRow = std::max(stand + rise - 1, floorTop + 1);
        if (groundRow + 2 >= kH) break;
        for (int c = std::min(nearEnd, farEnd); c <= std::max(nearEnd, farEnd); ++c)
            room.Set(c, groundRow, Cell::Ground);
        // A spike on a wide ledge at the harder end: a hop within the ledge.
        if (d >= 6 && width >= 4 && random.Chance(10 * d - 30))
            room.Set((nearEnd + farEnd) / 2, groundRow + 1, Cell::Trap);
        edge = farEnd;
        stand = groundRow + 1;
        goalColumn = farEnd;
        goalRow = stand;
    }
    // The floor turns to spikes beyond the start as the difficulty grows.
    const int spiked = std::min(90, 15 * d);
    for (int c = spawnColumn + 3; c < kW - 1; ++c) {
        if (room.At(c, floorTop) == Cell::Empty && room.At(c, floorTop + 1) == Cell::Empty &&
            random.Chance(spiked)) {
            room.Set(c, floorTop, Cell::Trap);
        }
    }
    if (room.At(goalColumn, goalRow) == Cell::Trap) room.Set(goalColumn, goalRow, Cell::Empty);
    room.Set(goalColumn, goalRow, Cell::Beloved);
    return room.level;
}

std::optional<GeneratedRoom> Generate(const GenerateOptions& options) {
    for (int attempt = 0; attempt < options.attempts; ++attempt) {
        // Each attempt its own seed, so an attempt's room does not depend on the ones before.
        LevelFile level = ProposeRoom(options.difficulty, options.seed * 1000 + attempt);
        LevelSim sim(level);
        Solution solution = Solve(sim, options.solve);
        if (!solution.solved) continue;
        level.header["made"] = "level_generate --difficulty " +
                               std::to_string(std::clamp(options.difficulty, 1, 10)) + " --seed " +
                               std::to_string(options.seed);
        return GeneratedRoom{level, std::move(solution), attempt};
    }
    return std::nullopt;
}

}  // namespace glimmer::solver
