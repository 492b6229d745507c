// The generator: a difficulty and a seed name one room, and what it keeps the solver completes.
#include "devtools/solver/level_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "solver_support.h"
#include "support/file_text.h"

namespace {

using glimmer::LevelFile;
using namespace glimmer::solver;

TEST(LevelGeneratorTest, ASeedAndADifficultyNameOneRoom) {
    for (int difficulty : {1, 5, 10}) {
        for (uint64_t seed : {1u, 77u}) {
            const std::string once = ProposeRoom(difficulty, seed).ToText();
            EXPECT_EQ(ProposeRoom(difficulty, seed).ToText(), once) << difficulty << " " << seed;
            EXPECT_NE(ProposeRoom(difficulty, seed + 1).ToText(), once)
                << difficulty << " " << seed;
        }
    }
    EXPECT_NE(ProposeRoom(2, 9).ToText(), ProposeRoom(3, 9).ToText());
    // The easiest difficulty is a room of its own, not the next one's.
    EXPECT_NE(ProposeRoom(1, 9).ToText(), ProposeRoom(2, 9).ToText());
}

constexpr RoomKind kKinds[] = {RoomKind::zigzag, RoomKind::pits,      RoomKind::tower,
                               RoomKind::drop,   RoomKind::corridors, RoomKind::islands,
                               RoomKind::cave};

TEST(LevelGeneratorTest, EachKindNamesItsOwnRoomsFromTheSeed) {
    for (RoomKind kind : kKinds) {
        for (uint64_t seed : {3u, 40u}) {
            const std::string once = ProposeRoom(kind, 6, seed).ToText();
            EXPECT_EQ(ProposeRoom(kind, 6, seed).ToText(), once) << KindName(kind);
            EXPECT_NE(ProposeRoom(kind, 6, seed + 1).ToText(), once) << KindName(kind);
            EXPECT_NE(ProposeRoom(kind, 2, seed).ToText(), once) << KindName(kind);
        }
        EXPECT_EQ(KindNamed(KindName(kind)), kind);
        // Kinds are different rooms, not the same room under another name.
        for (RoomKind other : kKinds) {
            if (other == kind) continue;
            EXPECT_NE(ProposeRoom(kind, 5, 8).cells, ProposeRoom(other, 5, 8).cells)
                << KindName(kind) << " " << KindName(other);
        }
    }
    EXPECT_EQ(ProposeRoom(RoomKind::zigzag, 4, 21).ToText(), ProposeRoom(4, 21).ToText());
    EXPECT_FALSE(KindNamed("spiral"));
    EXPECT_FALSE(KindNamed(""));
}

TEST(LevelGeneratorTest, ProposalsAreWalledRoomsWithOneSpawnAndOneBeloved) {
    for (int n = 0; n < static_cast<int>(std::size(kKinds)) * 10; ++n) {
        const int difficulty = 1 + n % 10;
        const RoomKind kind = kKinds[n / 10];
        SCOPED_TRACE(std::string(KindName(kind)) + " " + std::to_string(difficulty));
        const LevelFile room = ProposeRoom(kind, difficulty, 5);
        EXPECT_EQ(std::count(room.cells.begin(), room.cells.end(), LevelFile::Cell::Spawn), 1);
        EXPECT_EQ(std::count(room.cells.begin(), room.cells.end(), LevelFile::Cell::Beloved), 1);
        for (int r = 0; r < LevelFile::kHeight; ++r) {
            EXPECT_EQ(room.At(0, r), LevelFile::Cell::Ground) << difficulty;
            EXPECT_EQ(room.At(LevelFile::kWidth - 1, r), LevelFile::Cell::Ground) << difficulty;
        }
        // The text form reads back as the same room.
        std::string error;
        auto again = LevelFile::Parse(room.ToText(), "again", error);
        ASSERT_TRUE(again) << error;
        EXPECT_EQ(again->cells, room.cells);
    }
}

// What makes the two newest kinds what they are: stones over a floor of spikes from wall to
// wall beyond the first stone, and a cave roofed with rock from one wall to the other, walked
// from its left end to its right.
TEST(LevelGeneratorTest, IslandsStandOverSpikesAndTheCaveIsRoofed) {
    using Cell = LevelFile::Cell;
    for (int difficulty : {2, 6, 10}) {
        SCOPED_TRACE(difficulty);
        const LevelFile islands = ProposeRoom(RoomKind::islands, difficulty, 4);
        for (int c = 4; c < LevelFile::kWidth - 1; ++c)
            EXPECT_EQ(islands.At(c, 2), Cell::Trap) << c;
        // Stones: runs of columns with ground above the spikes, each apart from the last.
        int stones = 0;
        bool inStone = false;
        for (int c = 4; c < LevelFile::kWidth - 1; ++c) {
            bool ground = false;
            for (int r = 3; r < LevelFile::kHeight; ++r) ground |= islands.At(c, r) == Cell::Ground;
            stones += ground && !inStone ? 1 : 0;
            inStone = ground;
        }
        EXPECT_GE(stones, 3);

        const LevelFile cave = ProposeRoom(RoomKind::cave, difficulty, 4);
        for (int c = 1; c < LevelFile::kWidth - 1; ++c)
            EXPECT_EQ(cave.At(c, LevelFile::kHeight - 1), Cell::Ground) << c;
        bool spawnLeft = false, belovedRight = false;
        for (int r = 0; r < LevelFile::kHeight; ++r) {
            spawnLeft |= cave.At(1, r) == Cell::Spawn;
            belovedRight |= cave.At(LevelFile::kWidth - 2, r) == Cell::Beloved;
        }
        EXPECT_TRUE(spawnLeft && belovedRight);
        EXPECT_GT(std::count(cave.cells.begin(), cave.cells.end(), Cell::Trap), 0);
    }
}

TEST(LevelGeneratorTest, KeepsARoomTheSolverCompletesAndGivesItAgain) {
    GenerateOptions options;
    options.difficulty = 2;
    options.seed = 12;
    options.attempts = 3;
    options.solve.forcedIdleSteps = testing_support::GameSchedule().forcedIdleSteps;
    options.solve.budget = 150'000;
    auto first = Generate(options);
    ASSERT_TRUE(first);
    auto second = Generate(options);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->level.ToText(), first->level.ToText());
    EXPECT_EQ(second->attempt, first->attempt);
    EXPECT_EQ(second->level.header.at("made"), "level_generate --difficulty 2 --seed 12");
    LevelSim sim(first->level);
    EXPECT_TRUE(Replays(sim, first->solution.inputs));
    // A way through a room with ledges is more than a few steps along the floor.
    EXPECT_GT(first->solution.inputs.size(), 50u);
}

TEST(LevelGeneratorTest, EveryKindGivesARoomTheSolverCompletesAndSaysHowItWasMade) {
    for (RoomKind kind : {RoomKind::pits, RoomKind::tower, RoomKind::drop, RoomKind::corridors,
                          RoomKind::islands, RoomKind::cave}) {
        GenerateOptions options;
        options.kind = kind;
        options.difficulty = 3;
        options.seed = 2;
        options.attempts = 6;
        options.solve.forcedIdleSteps = testing_support::GameSchedule().forcedIdleSteps;
        options.solve.budget = 200'000;
        auto room = Generate(options);
        ASSERT_TRUE(room) << KindName(kind);
        EXPECT_EQ(room->level.ToText(), [&] {
            LevelFile again = ProposeRoom(kind, 3, 2 * 1000 + room->attempt);
            again.header["made"] = room->level.header.at("made");
            return again.ToText();
        }()) << KindName(kind);
        EXPECT_EQ(
            room->level.header.at("made"),
            "level_generate --kind " + std::string(KindName(kind)) + " --difficulty 3 --seed 2");
        LevelSim sim(room->level);
        EXPECT_TRUE(Replays(sim, room->solution.inputs)) << KindName(kind);
    }
}

}  // namespace

namespace {

const std::filesystem::path kLevelFolder =
    std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets/Levels";

struct MadeLine {
    RoomKind kind = RoomKind::zigzag;
    int difficulty = 0;
    uint64_t seed = 0;
};

// "level_generate [--kind K] --difficulty D --seed S"; nothing for a line that says the room
// was edited by hand after.
std::optional<MadeLine> ReadMadeLine(const std::string& line) {
    std::istringstream words(line);
    std::string word;
    MadeLine made;
    if (!(words >> word) || word != "level_generate") return std::nullopt;
    while (words >> word) {
        if (word == "--kind" && words >> word) {
            auto kind = KindNamed(word);
            if (!kind) return std::nullopt;
            made.kind = *kind;
        } else if (word == "--difficulty") {
            words >> made.difficulty;
        } else if (word == "--seed") {
            words >> made.seed;
        } else {
            return std::nullopt;
        }
    }
    return made;
}

// A kept room that says the generator made it is one of the proposals of its seed: its
// "made" line gives the room back, so the set can be made again.
TEST(LevelGeneratorTest, KeptRoomsAreWhatTheirMadeLineGivesBack) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kLevelFolder)) {
        std::string error;
        auto level = LevelFile::Parse(testing_support::ReadText(entry.path()),
                                      entry.path().filename().string(), error);
        ASSERT_TRUE(level) << error;
        auto line = level->header.find("made");
        if (line == level->header.end()) continue;
        auto made = ReadMadeLine(line->second);
        ASSERT_TRUE(made) << entry.path() << ": " << line->second;
        bool found = false;
        for (int attempt = 0; attempt < GenerateOptions{}.attempts && !found; ++attempt)
            found = ProposeRoom(made->kind, made->difficulty, made->seed * 1000 + attempt).cells ==
                    level->cells;
        EXPECT_TRUE(found) << entry.path() << " is not what " << line->second << " makes";
        ++checked;
    }
    // The set holds generated rooms of every kind; a folder read wrong must not pass empty.
    EXPECT_GT(checked, 0);
}

}  // namespace
