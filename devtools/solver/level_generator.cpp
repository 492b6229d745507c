#include "devtools/solver/level_generator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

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

void Zigzag(Room& room, Random& random, int d) {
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
}

// Shelves high in the room, clear of the way: the water lies on them and pours off their ends.
void Shelves(Room& room, Random& random, int count, int lowest) {
    for (int i = 0; i < count; ++i) {
        const int row = random.Between(lowest, kH - 3);
        const int width = random.Between(2, 4);
        const int from = random.Between(2, kW - 3 - width);
        bool clear = true;
        for (int c = from - 1; c <= from + width; ++c)
            for (int r = row - 3; r <= row + 1; ++r)
                if (r >= 0 && r < kH && room.At(c, r) != Cell::Empty) clear = false;
        if (!clear) continue;
        for (int c = from; c < from + width; ++c) room.Set(c, row, Cell::Ground);
    }
}

// Pillars across the floor with spiked pits between them, the beloved on the last.
void Pits(Room& room, Random& random, int d) {
    int column = 1;
    int top = random.Between(2, 4);  // the pillar's highest ground row
    const int widestPit = 1 + std::min(4, 1 + d / 2);
    int spawnColumn = -1, goalColumn = 1, goalRow = 3;
    while (column < kW - 1) {
        const int width = std::min(kW - 1 - column, random.Between(std::max(1, 4 - d / 3), 5));
        for (int c = column; c < column + width; ++c)
            for (int r = 2; r <= top; ++r) room.Set(c, r, Cell::Ground);
        if (spawnColumn < 0) {
            spawnColumn = column;
            room.Set(spawnColumn, top + 1, Cell::Spawn);
        }
        goalColumn = column + width - 1;
        goalRow = top + 1;
        column += width;
        if (column >= kW - 3) break;
        const int pit = std::min(kW - 2 - column, random.Between(1, widestPit));
        for (int c = column; c < column + pit; ++c) room.Set(c, 2, Cell::Trap);
        column += pit;
        top = std::clamp(top + random.Between(d < 4 ? -1 : -3, d < 4 ? 1 : 2), 2, 9);
    }
    // A spike on a wide pillar's top makes a hop within it at the harder end.
    if (d >= 7) {
        for (int c = spawnColumn + 3; c < goalColumn - 1; ++c) {
            if (room.At(c, goalRow - 1) == Cell::Ground && room.At(c - 1, goalRow) == Cell::Empty &&
                room.At(c + 1, goalRow) == Cell::Empty && random.Chance(4 * d)) {
                room.Set(c, goalRow, Cell::Trap);
                c += 4;
            }
        }
    }
    room.Set(goalColumn, goalRow, Cell::Beloved);
    Shelves(room, random, 2 + d / 3, 13);
}

// A pillar in the middle: up its left side by ledges from the wall and the pillar, over the
// top, and down the right side over a spiked floor to the beloved.
void Tower(Room& room, Random& random, int d) {
    const int pillarFrom = random.Between(14, 16);
    const int pillarTop = random.Between(10, 12);
    for (int c = pillarFrom; c < pillarFrom + 2; ++c)
        for (int r = 2; r <= pillarTop; ++r) room.Set(c, r, Cell::Ground);
    room.Set(random.Between(1, 3), 2, Cell::Spawn);
    // Up: ledges alternating between the wall and the pillar, a rise of 2 to 4 each.
    const int step = std::min(4, 2 + d / 4);
    bool atWall = false;
    for (int row = 2 + random.Between(2, step); row < pillarTop; row += random.Between(2, step)) {
        const int width = random.Between(std::max(2, 5 - d / 3), 5);
        const int from = atWall ? 1 : pillarFrom - width;
        for (int c = from; c < from + width; ++c) room.Set(c, row, Cell::Ground);
        atWall = !atWall;
    }
    // Down: ledges from the pillar to the right wall, each lower, over spikes.
    int column = pillarFrom + 2 + random.Between(1, 1 + d / 3);
    int row = pillarTop - random.Between(2, 3);
    int goalColumn = pillarFrom + 1, goalRow = pillarTop + 1;
    while (column < kW - 2 && row >= 3) {
        const int width = std::min(kW - 1 - column, random.Between(std::max(2, 4 - d / 3), 4));
        for (int c = column; c < column + width; ++c) room.Set(c, row, Cell::Ground);
        goalColumn = column + width - 1;
        goalRow = row + 1;
        column += width + random.Between(1, 1 + std::min(3, d / 3));
        row -= random.Between(1, 3);
    }
    for (int c = pillarFrom + 2; c < kW - 1; ++c)
        if (room.At(c, 2) == Cell::Empty && random.Chance(30 + 7 * d)) room.Set(c, 2, Cell::Trap);
    room.Set(goalColumn, goalRow, Cell::Beloved);
    Shelves(room, random, 1 + d / 4, pillarTop + 3);
}

// From a ledge under the ceiling down through the room, ledge by ledge, to the beloved on the
// floor; more of the floor spiked as the difficulty grows.
void Drop(Room& room, Random& random, int d) {
    int dir = random.Chance(50) ? 1 : -1;
    int column = dir > 0 ? random.Between(1, 3) : random.Between(kW - 7, kW - 5);
    int row = kH - 3;
    for (int c = column; c < column + 4; ++c) room.Set(c, row, Cell::Ground);
    room.Set(dir > 0 ? column : column + 3, row + 1, Cell::Spawn);
    int edge = dir > 0 ? column + 3 : column;
    while (row > 5) {
        row -= random.Between(2, 3 + d / 4);
        if (row < 4) break;
        const int width = random.Between(std::max(2, 5 - d / 3), 6);
        int nearEnd = edge + dir * random.Between(1, 2 + d / 3);
        int farEnd = nearEnd + dir * (width - 1);
        if (farEnd < 1 || farEnd > kW - 2) {
            dir = -dir;
            nearEnd = edge + dir;
            farEnd = nearEnd + dir * (width - 1);
        }
        nearEnd = std::clamp(nearEnd, 1, kW - 2);
        farEnd = std::clamp(farEnd, 1, kW - 2);
        for (int c = std::min(nearEnd, farEnd); c <= std::max(nearEnd, farEnd); ++c)
            room.Set(c, row, Cell::Ground);
        // A spike on a wide ledge at the harder end: he must hop it, or fall past it.
        if (d >= 4 && width >= 4 && random.Chance(10 * d))
            room.Set((nearEnd + farEnd) / 2 + dir, row + 1, Cell::Trap);
        edge = farEnd;
    }
    // The beloved on the floor a little beyond the last ledge, spikes before and around her.
    const int goalColumn = std::clamp(edge + dir * random.Between(2, 4), 1, kW - 2);
    for (int c = 1; c < kW - 1; ++c)
        if (std::abs(c - goalColumn) > 1 && room.At(c, 2) == Cell::Empty &&
            room.At(c, 3) == Cell::Empty && random.Chance(20 + 8 * d))
            room.Set(c, 2, Cell::Trap);
    room.Set(goalColumn, 2, Cell::Beloved);
}

// Corridors stacked under low ceilings: along the top one, down a hole at its end, back
// along the next, each with spikes to hop under the ceiling.
void Corridors(Room& room, Random& random, int d) {
    const int height = d >= 7 ? 2 : random.Between(2, 4);  // rows to stand in
    int floor = 1;                                         // ground row under the corridor
    std::vector<int> floors;
    while (floor + height + 1 < kH - 3) {
        floors.push_back(floor);
        floor += height + 1;
    }
    // Slabs between the corridors, with a hole at alternating ends; the top one is the
    // spawn's corridor, its ceiling the open room above.
    for (size_t i = 1; i < floors.size(); ++i)
        for (int c = 1; c < kW - 1; ++c) room.Set(c, floors[i], Cell::Ground);
    const int top = static_cast<int>(floors.size()) - 1;
    int dir = random.Chance(50) ? 1 : -1;
    for (int i = top; i >= 0; --i) {
        const int stand = floors[static_cast<size_t>(i)] + 1;
        const int start = dir > 0 ? 2 : kW - 3;
        const int end = dir > 0 ? kW - 3 : 2;
        if (i == top) room.Set(start, stand, Cell::Spawn);
        if (i > 0) {
            for (int c = end; c != end + 2 * dir; c += dir)
                room.Set(c, floors[static_cast<size_t>(i)], Cell::Empty);
        }
        // Spikes along the way, kept clear of where he lands and where he leaves.
        const int spikes = 1 + d / 3;
        for (int k = 0; k < spikes; ++k) {
            const int c = start + dir * random.Between(4, kW - 9);
            if (room.At(c, stand) != Cell::Empty || room.At(c - 1, stand) == Cell::Trap ||
                room.At(c + 1, stand) == Cell::Trap || room.At(c, stand - 1) != Cell::Ground)
                continue;
            room.Set(c, stand, Cell::Trap);
            if (d >= 5 && random.Chance(10 * d)) room.Set(c + dir, stand, Cell::Trap);
        }
        if (i == 0) room.Set(end, stand, Cell::Beloved);
        dir = -dir;
    }
    Shelves(room, random, 1 + d / 3, floors.back() + height + 3);
}

// Stones floating over a spiked floor, up and down across the room: a leap from each to the
// next, farther and onto narrower stones as the difficulty grows.
void Islands(Room& room, Random& random, int d) {
    for (int c = 1; c < kW - 1; ++c) room.Set(c, 2, Cell::Trap);
    int top = random.Between(3, 6);  // the stone's ground row
    for (int c = 1; c <= 3; ++c)
        for (int r = 2; r <= top; ++r) room.Set(c, r, Cell::Ground);
    room.Set(random.Between(1, 2), top + 1, Cell::Spawn);
    int edge = 3;
    int highest = top;
    int goalColumn = 3, goalRow = top + 1;
    while (true) {
        const int gap = random.Between(1, 2 + std::min(2, d / 3));
        // A long leap stays low: a high jump carries him only so far.
        const int rise = random.Between(-3, gap >= 4 ? 1 : (d < 4 ? 2 : 3));
        const int width = random.Between(std::max(1, 3 - d / 4), 3);
        const int from = edge + gap + 1;
        const int to = from + width - 1;
        if (to > kW - 2) break;
        top = std::clamp(top + rise, 4, kH - 6);
        for (int c = from; c <= to; ++c) {
            room.Set(c, top, Cell::Ground);
            room.Set(c, top - 1, Cell::Ground);
        }
        // The far end of a wide stone spiked at the harder end: he must land short of it.
        if (d >= 6 && width == 3 && to < kW - 4 && random.Chance(8 * d))
            room.Set(to, top + 1, Cell::Trap);
        edge = to;
        highest = std::max(highest, top);
        goalColumn = to;
        goalRow = top + 1;
    }
    if (room.At(goalColumn, goalRow) == Cell::Trap) room.Set(goalColumn, goalRow, Cell::Empty);
    room.Set(goalColumn, goalRow, Cell::Beloved);
    if (highest + 5 < kH - 2) Shelves(room, random, 1 + d / 4, highest + 5);
}

// A cave through the rock: its floor and roof wander up and down across the room, with
// spiked dips in the floor and a roof that comes lower as the difficulty grows.
void Cave(Room& room, Random& random, int d) {
    std::array<int, kW> floor{};  // the ground row under each column
    std::array<int, kW> roof{};   // the lowest rock row above it
    int f = random.Between(2, 5);
    for (int c = 1; c < kW - 1; ++c) {
        if (c > 3 && c < kW - 4 && random.Chance(40)) f += random.Between(-2, 2);
        f = std::clamp(f, 2, 10);
        floor[static_cast<size_t>(c)] = f;
    }
    const int lowest = std::max(3, 6 - d / 3);  // rows of air over the floor at the least
    for (int c = 1; c < kW - 1; ++c) {
        const size_t i = static_cast<size_t>(c);
        // Enough air over this column and its neighbours for a jump from one to the next.
        int over = floor[i];
        if (c > 1) over = std::max(over, floor[i - 1]);
        if (c < kW - 2) over = std::max(over, floor[i + 1]);
        roof[i] = std::min(kH - 1, over + lowest + random.Between(0, 2));
    }
    for (int c = 1; c < kW - 1; ++c) {
        const size_t i = static_cast<size_t>(c);
        for (int r = 2; r <= floor[i]; ++r) room.Set(c, r, Cell::Ground);
        for (int r = roof[i]; r < kH; ++r) room.Set(c, r, Cell::Ground);
    }
    // Dips in the floor with spikes at their bottom, one or two cells wide.
    const int dips = 1 + d / 2;
    for (int k = 0; k < dips; ++k) {
        const int c = random.Between(5, kW - 7);
        const int wide = d >= 5 && random.Chance(10 * d) ? 2 : 1;
        bool clear = true;
        for (int x = c - 1; x <= c + wide; ++x)
            if (room.At(x, floor[static_cast<size_t>(x)] + 1) != Cell::Empty) clear = false;
        if (!clear) continue;
        for (int x = c; x < c + wide; ++x) room.Set(x, floor[static_cast<size_t>(x)], Cell::Trap);
    }
    room.Set(1, floor[1] + 1, Cell::Spawn);
    room.Set(kW - 2, floor[kW - 2] + 1, Cell::Beloved);
}

}  // namespace

std::string_view KindName(RoomKind kind) {
    switch (kind) {
        case RoomKind::zigzag:
            return "zigzag";
        case RoomKind::pits:
            return "pits";
        case RoomKind::tower:
            return "tower";
        case RoomKind::drop:
            return "drop";
        case RoomKind::corridors:
            return "corridors";
        case RoomKind::islands:
            return "islands";
        case RoomKind::cave:
            return "cave";
    }
    return "zigzag";
}

std::optional<RoomKind> KindNamed(std::string_view name) {
    for (RoomKind kind : {RoomKind::zigzag, RoomKind::pits, RoomKind::tower, RoomKind::drop,
                          RoomKind::corridors, RoomKind::islands, RoomKind::cave})
        if (KindName(kind) == name) return kind;
    return std::nullopt;
}

LevelFile ProposeRoom(RoomKind kind, int difficulty, uint64_t seed) {
    const int d = std::clamp(difficulty, 1, 10);
    // The zigzag keeps the seeds it always had; the other kinds mix their own in.
    const uint64_t mix = kind == RoomKind::zigzag ? 0 : static_cast<uint64_t>(kind) << 40;
    Random random((seed * 0x100000001B3ull + static_cast<uint64_t>(d)) ^ mix);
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
    switch (kind) {
        case RoomKind::zigzag:
            Zigzag(room, random, d);
            break;
        case RoomKind::pits:
            Pits(room, random, d);
            break;
        case RoomKind::tower:
            Tower(room, random, d);
            break;
        case RoomKind::drop:
            Drop(room, random, d);
            break;
        case RoomKind::corridors:
            Corridors(room, random, d);
            break;
        case RoomKind::islands:
            Islands(room, random, d);
            break;
        case RoomKind::cave:
            Cave(room, random, d);
            break;
    }
    return room.level;
}

std::optional<GeneratedRoom> Generate(const GenerateOptions& options) {
    for (int attempt = 0; attempt < options.attempts; ++attempt) {
        // Each attempt its own seed, so an attempt's room does not depend on the ones before.
        LevelFile level =
            ProposeRoom(options.kind, options.difficulty, options.seed * 1000 + attempt);
        LevelSim sim(level);
        Solution solution = Solve(sim, options.solve);
        if (solution.answer != Answer::way) continue;
        const std::string kind = options.kind == RoomKind::zigzag
                                     ? std::string()
                                     : " --kind " + std::string(KindName(options.kind));
        level.header["made"] = "level_generate" + kind + " --difficulty " +
                               std::to_string(std::clamp(options.difficulty, 1, 10)) + " --seed " +
                               std::to_string(options.seed);
        return GeneratedRoom{level, std::move(solution), attempt};
    }
    return std::nullopt;
}

}  // namespace glimmer::solver
