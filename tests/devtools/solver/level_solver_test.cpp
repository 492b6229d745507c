// The solver on every level of the game, on rooms it has never seen, and on rooms with no way
// through; and what it finds must play through the whole game.
#include "devtools/solver/level_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devtools/solver/level_sim.h"
#include "devtools/solver/step_schedule.h"
#include "solver_support.h"
#include "support/file_text.h"
#include "support/level_replay.h"

namespace {

using glimmer::LevelFile;
using namespace glimmer::solver;
using testing_support::OpenRoom;

const std::filesystem::path kLevels = std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets/Levels";
const std::filesystem::path kSolutions =
    std::filesystem::path(GLIMMER_SOURCE_DIR) / "tests/levels/solutions";
// Well above what any of our rooms needs (the hardest, 97, takes 96 000), well below what a
// slow machine does in a test's time.
constexpr int64_t kBudget = 600'000;

std::vector<int> LevelNumbers() {
    std::vector<int> levels;
    for (const auto& entry : std::filesystem::directory_iterator(kLevels)) {
        if (entry.path().extension() == ".txt") levels.push_back(std::stoi(entry.path().stem()));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

SolveOptions Options(int64_t budget = kBudget) {
    SolveOptions options;
    options.forcedIdleSteps = testing_support::GameSchedule().forcedIdleSteps;
    options.budget = budget;
    return options;
}

class EveryLevelTest : public testing::TestWithParam<int> {};

TEST_P(EveryLevelTest, HasOneSpawnOneBelovedASolutionAndIsSolved) {
    const int level = GetParam();
    std::string error;
    auto file =
        LevelFile::Parse(testing_support::ReadText(kLevels / (std::to_string(level) + ".txt")),
                         std::to_string(level) + ".txt", error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(std::count(file->cells.begin(), file->cells.end(), LevelFile::Cell::Spawn), 1);
    EXPECT_EQ(std::count(file->cells.begin(), file->cells.end(), LevelFile::Cell::Beloved), 1);
    EXPECT_TRUE(std::filesystem::exists(kSolutions / (std::to_string(level) + ".txt")))
        << "level " << level << " has no kept solution";
    ASSERT_FALSE(testing_support::GameSchedule().inputFrames.empty());
    const SolveOptions options = Options();

    LevelSim sim(*file);
    Solution solution = Solve(sim, options);
    ASSERT_EQ(solution.answer, Answer::way) << "level " << level << ": " << solution.reason;
    EXPECT_LE(solution.searched, kBudget);
    EXPECT_TRUE(Replays(sim, solution.inputs));
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelTest, testing::ValuesIn(LevelNumbers()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

TEST(LevelSolverTest, SolvesRoomsItHasNotSeenAndTheWayReplaysExactly) {
    std::string error;
    auto ten = LevelFile::Parse(testing_support::ReadText(kLevels / "10.txt"), "10.txt", error);
    ASSERT_TRUE(ten) << error;
    const SolveOptions options = Options();  // before the sim: one engine at a time
    LevelSim sim(Mirrored(*ten));
    Solution solution = Solve(sim, options);
    ASSERT_TRUE(solution.answer == Answer::way) << solution.reason;
    EXPECT_TRUE(Replays(sim, solution.inputs));
    // One step short of the beloved is not a way; a way that goes on past him is not either.
    std::vector<StepInput> shorter(solution.inputs.begin(), solution.inputs.end() - 1);
    EXPECT_FALSE(Replays(sim, shorter));
    std::vector<StepInput> longer = solution.inputs;
    longer.push_back(longer.back());
    EXPECT_FALSE(Replays(sim, longer));
    // The mirrored room is walked leftwards: the way must use the left stick.
    EXPECT_TRUE(std::any_of(solution.inputs.begin(), solution.inputs.end(),
                            [](const StepInput& in) { return in.lr == -1; }));
}

// A room and its mirror are both solved, and the mirror's way, flipped back, walks the room:
// the motion code treats left and right alike to the last bit.
TEST(LevelSolverTest, ARoomAndItsMirrorAreSolvedAndTheFlippedWayWalksTheRoom) {
    for (int level : {4, 7, 10}) {
        std::string error;
        const std::string name = std::to_string(level) + ".txt";
        auto file = LevelFile::Parse(testing_support::ReadText(kLevels / name), name, error);
        ASSERT_TRUE(file) << error;
        const SolveOptions options = Options();
        std::vector<StepInput> mirrorWay;
        {
            LevelSim mirror(Mirrored(*file));
            Solution solution = Solve(mirror, options);
            ASSERT_EQ(solution.answer, Answer::way) << name << ": " << solution.reason;
            mirrorWay = solution.inputs;
        }
        LevelSim sim(*file);
        EXPECT_EQ(Solve(sim, options).answer, Answer::way) << name;
        EXPECT_TRUE(Replays(sim, Flipped(mirrorWay))) << name;
        EXPECT_FALSE(Replays(sim, mirrorWay)) << name << ": the mirror's own way walks it too";
    }
}

// Rooms whose answer is known from the hero's reach: a held jump rises 3.26 units (3 rows
// clear, 4 do not) and carries him 5.2 units across, over 5 cells of spikes in his floor and
// not 6 (standing, he can be a fifth of a cell out over each edge).
TEST(LevelSolverTest, RoomsWithKnownAnswers) {
    const std::string floor2 =
        "################################\n"
        "################################\n";
    struct Case {
        const char* name;
        LevelFile room;
        Answer answer;
    };
    const Case cases[] = {
        {"a gap of 5 spikes",
         OpenRoom("#.S..........Y.................#\n"
                  "####^^^^^#######################\n" +
                  floor2),
         Answer::way},
        {"a gap of 6 spikes",
         OpenRoom("#.S..........Y.................#\n"
                  "####^^^^^^######################\n" +
                  floor2),
         Answer::noWay},
        {"a gap of 6 spikes, leftwards",
         OpenRoom("#.................Y..........S.#\n"
                  "######################^^^^^^####\n" +
                  floor2),
         Answer::noWay},
        {"a gap of 4 spikes and 2 more on the far floor",
         OpenRoom("#.S.....^^...Y.................#\n"
                  "####^^^^########################\n" +
                  floor2),
         Answer::noWay},
        {"her over spikes within a jump",
         OpenRoom("#.....Y........................#\n"
                  "#..............................#\n"
                  "#.S............................#\n"
                  "####^^^^^^^^^^##################\n" +
                  floor2),
         Answer::way},
        {"her over the last of 6 spikes",
         OpenRoom("#.S......Y.....................#\n"
                  "####^^^^^^######################\n" +
                  floor2),
         Answer::way},
        {"her over the middle of 12 spikes",
         OpenRoom("#.........Y....................#\n"
                  "#..............................#\n"
                  "#.S............................#\n"
                  "####^^^^^^^^^^^^################\n" +
                  floor2),
         Answer::noWay},
        {"a wall 3 high",
         OpenRoom("#......#.......................#\n"
                  "#......#.......................#\n"
                  "#.S....#..........Y............#\n" +
                  floor2),
         Answer::way},
        {"a wall 4 high",
         OpenRoom("#......#.......................#\n"
                  "#......#.......................#\n"
                  "#......#.......................#\n"
                  "#.S....#..........Y............#\n" +
                  floor2),
         Answer::noWay},
        {"her walled in",
         OpenRoom("#..........................###.#\n"
                  "#..........................#Y#.#\n"
                  "#.S........................###.#\n" +
                  floor2),
         Answer::noWay},
        {"him walled in",
         OpenRoom("#####..........................#\n"
                  "#...#..........................#\n"
                  "#.S.#.......................Y..#\n" +
                  floor2),
         Answer::noWay},
        {"him in a pit 4 deep",
         OpenRoom("#.#............................#\n"
                  "#.#............................#\n"
                  "#.#............................#\n"
                  "#S#..............Y.............#\n" +
                  floor2),
         Answer::noWay},
        {"her on a ledge 4 high",
         OpenRoom("#.......................Y......#\n"
                  "#......................###.....#\n"
                  "#..............................#\n"
                  "#..............................#\n"
                  "#.S............................#\n" +
                  floor2),
         Answer::noWay},
        {"her on a ledge 3 high",
         OpenRoom("#.......................Y......#\n"
                  "#......................###.....#\n"
                  "#..............................#\n"
                  "#.S............................#\n" +
                  floor2),
         Answer::way},
    };
    const SolveOptions options = Options(100'000);
    for (const Case& c : cases) {
        LevelSim sim(c.room);
        Solution solution = Solve(sim, options);
        EXPECT_EQ(solution.answer, c.answer) << c.name << ": " << solution.reason;
        if (c.answer == Answer::way) {
            EXPECT_TRUE(Replays(sim, solution.inputs)) << c.name;
        } else {
            EXPECT_TRUE(solution.inputs.empty()) << c.name;
            EXPECT_EQ(solution.reason.find("no way: "), 0u) << c.name << ": " << solution.reason;
        }
    }
}

// The coarsest pass needs most of the default budget for the long way back.
TEST(LevelSolverTest, ALongWayBackIsFoundWithTheDefaultBudget) {
    SolveOptions options;  // before the sim: one engine at a time
    options.forcedIdleSteps = testing_support::GameSchedule().forcedIdleSteps;
    LevelSim sim(testing_support::Room(testing_support::kLongWayBack));
    Solution solution = Solve(sim, options);
    ASSERT_EQ(solution.answer, Answer::way) << solution.reason;
    EXPECT_TRUE(Replays(sim, solution.inputs));
    EXPECT_GT(solution.searched, options.budget / 4) << "no longer a long way back";
}

TEST(LevelSolverTest, TheFiguresTellAPlainWalkFromAJumpOverSpikes) {
    const std::string top =
        "################################\n"
        "#..............................#\n"
        "#..............................#\n"
        "#..............................#\n"
        "#..............................#\n"
        "#..............................#\n"
        "#..............................#\n"
        "#..............................#\n"
        "#..............................#\n"
        "#..............................#\n"
        "#..............................#\n"
        "#..............................#\n"
        "#..............................#\n"
        "#..............................#\n";
    const std::string walk =
        "#.S...........Y................#\n"
        "################################\n"
        "################################\n"
        "################################\n";
    const std::string spikes =
        "#.S.........Y..................#\n"
        "#######^^^######################\n"
        "################################\n"
        "################################\n";
    const SolveOptions options = Options();
    {
        LevelSim sim(testing_support::Room(top + walk));
        Solution solution = Solve(sim, options);
        ASSERT_TRUE(solution.answer == Answer::way) << solution.reason;
        Difficulty d = Measure(sim, solution.inputs, options.forcedIdleSteps);
        EXPECT_EQ(d.steps, static_cast<int>(solution.inputs.size()));
        EXPECT_EQ(d.jumps, 0);
        EXPECT_EQ(d.jumpsNearTraps, 0);
        EXPECT_EQ(d.preciseInputs, 0);
        EXPECT_GT(d.narrowestMargin, 1);
    }
    {
        LevelSim sim(testing_support::Room(top + spikes));
        Solution solution = Solve(sim, options);
        ASSERT_TRUE(solution.answer == Answer::way) << solution.reason;
        Difficulty d = Measure(sim, solution.inputs, options.forcedIdleSteps);
        EXPECT_GE(d.jumps, 1);
        EXPECT_GE(d.jumpsNearTraps, 1);
        EXPECT_GE(d.inputChanges, 2);
    }
}

// The way the solver finds, written as a script, played through the whole game.
TEST(LevelSolverTest, ItsScriptReachesTheBelovedInTheWholeGame) {
    const int level = 9;
    std::string error;
    auto file = LevelFile::Parse(testing_support::ReadText(kLevels / "9.txt"), "9.txt", error);
    ASSERT_TRUE(file) << error;
    std::vector<StepInput> inputs;
    const SolveOptions options = Options();
    {
        LevelSim sim(*file);
        Solution solution = Solve(sim, options);
        ASSERT_TRUE(solution.answer == Answer::way) << solution.reason;
        inputs = solution.inputs;
    }
    std::string script = ToInputScript(inputs, testing_support::GameSchedule(), {"test"}, error);
    ASSERT_FALSE(script.empty()) << error;
    testing_support::TempSaveFolder folder;
    std::string path = folder.path() + "/way.txt";
    std::ofstream(path) << script;
    auto run = testing_support::ReplayLevel(level, path, 1800, false);
    ASSERT_TRUE(run.scriptError.empty()) << run.scriptError;
    EXPECT_EQ(run.loadedLevels, std::vector<int>{level});
    EXPECT_EQ(run.arrivals, 1);
    EXPECT_EQ(run.deaths, 0);
}

const char* const kFlatFloor =
    "#.S...........Y................#\n"
    "################################\n"
    "################################\n"
    "################################\n";

// A way written by hand: idle steps, then right, with the jump held for jumpSteps once the
// hero is jumpFrom cells right of where he started; on until he reaches the beloved.
std::vector<StepInput> WayByHand(LevelSim& sim, int idle, float jumpFrom = 1e9f,
                                 int jumpSteps = 0) {
    std::vector<StepInput> inputs(static_cast<size_t>(idle));
    HeroState s = sim.Spawn();
    for (int i = 0; i < idle; ++i) sim.Step(s, {});
    const float start = s.position.x;
    int jumped = 0;
    for (int step = 0; step < 1000; ++step) {
        StepInput in{1, false};
        if (s.position.x - start >= jumpFrom && jumped < jumpSteps) {
            in.jump = true;
            ++jumped;
        }
        inputs.push_back(in);
        StepOutcome o = sim.Step(s, in);
        if (o == StepOutcome::reached) return inputs;
        if (o == StepOutcome::died) break;
    }
    ADD_FAILURE() << "the way by hand does not reach the beloved";
    return {};
}

TEST(LevelSolverTest, TheFiguresOfWaysWrittenByHand) {
    {
        LevelSim sim(OpenRoom(kFlatFloor));
        // The start of a walk may come up to three steps early (there are three before it)
        // and any number late, as far as the probe looks (eight).
        std::vector<StepInput> walk = WayByHand(sim, 3);
        ASSERT_FALSE(walk.empty());
        Difficulty d = Measure(sim, walk, 0);
        EXPECT_EQ(d.steps, static_cast<int>(walk.size()));
        EXPECT_EQ(d.inputChanges, 1);
        EXPECT_EQ(d.preciseInputs, 0);
        EXPECT_EQ(d.narrowestMargin, 1 + 3 + 8);
        // Earlier than the first step is no limit: the walk may move 8 either way.
        EXPECT_EQ(d.tolerance, 8);
        EXPECT_EQ(d.jumps, 0);
        // Steps the game does not read may not take the change.
        EXPECT_EQ(Measure(sim, walk, 2).narrowestMargin, 1 + 1 + 8);
        // Walking from the first step: one change, which cannot come earlier.
        std::vector<StepInput> atOnce = WayByHand(sim, 0);
        d = Measure(sim, atOnce, 0);
        EXPECT_EQ(d.inputChanges, 1);
        EXPECT_EQ(d.narrowestMargin, 1 + 8);
        // Let go to slide into her, one step later than the earliest that gets there: the
        // start may then come one step late (two is the same as letting go too early).
        auto slide = [&](int release) {
            std::vector<StepInput> inputs(3);
            inputs.resize(static_cast<size_t>(release), {1, false});
            HeroState s = sim.Spawn();
            for (const StepInput& in : inputs)
                if (sim.Step(s, in) != StepOutcome::going) return std::vector<StepInput>{};
            for (int k = 0; k < 300; ++k) {
                inputs.push_back({});
                if (sim.Step(s, {}) == StepOutcome::reached) return inputs;
            }
            return std::vector<StepInput>{};
        };
        int earliest = 4;
        while (slide(earliest).empty() && earliest < static_cast<int>(walk.size())) ++earliest;
        std::vector<StepInput> slack = slide(earliest + 1);
        ASSERT_FALSE(slack.empty());
        d = Measure(sim, slack, 0);
        EXPECT_EQ(d.inputChanges, 2);
        EXPECT_EQ(d.preciseInputs, 0);
        EXPECT_EQ(d.narrowestMargin, 1 + 3 + 1);
        EXPECT_EQ(d.tolerance, 1) << "the start may come one step late, no more";
        // One jump on the way, nowhere near a trap.
        std::vector<StepInput> hop = WayByHand(sim, 3, 2.0f, 12);
        ASSERT_FALSE(hop.empty());
        d = Measure(sim, hop, 0);
        EXPECT_EQ(d.inputChanges, 3);
        EXPECT_EQ(d.jumps, 1);
        EXPECT_EQ(d.jumpsNearTraps, 0);
    }
    {
        // One jump over a pit of spikes.
        LevelSim sim(
            OpenRoom("#.S.....................Y......#\n"
                     "#########^^#####################\n"
                     "################################\n"
                     "################################\n"));
        std::vector<StepInput> over = WayByHand(sim, 3, 5.5f, 15);
        ASSERT_FALSE(over.empty());
        Difficulty d = Measure(sim, over, 0);
        EXPECT_EQ(d.jumps, 1);
        EXPECT_EQ(d.jumpsNearTraps, 1);
        EXPECT_LE(d.preciseInputs, d.inputChanges);
    }
}

TEST(LevelSolverTest, WhatHappensBeforeTheHeroCanMoveDecidesAlone) {
    SolveOptions options = Options();
    options.forcedIdleSteps = 10;
    {
        // He spawns over her and falls to her while the game still holds him.
        LevelSim sim(
            OpenRoom("#.S............................#\n"
                     "#.Y............................#\n"
                     "################################\n"
                     "################################\n"));
        Solution solution = Solve(sim, options);
        ASSERT_TRUE(solution.answer == Answer::way) << solution.reason;
        EXPECT_LE(solution.inputs.size(), static_cast<size_t>(options.forcedIdleSteps));
        EXPECT_EQ(solution.inputs, std::vector<StepInput>(solution.inputs.size()));
        EXPECT_TRUE(Replays(sim, solution.inputs));
    }
    {
        // He spawns over spikes and falls on them while the game still holds him.
        LevelSim sim(
            OpenRoom("#.S...........Y................#\n"
                     "#.^#############################\n"
                     "################################\n"
                     "################################\n"));
        Solution solution = Solve(sim, options);
        EXPECT_NE(solution.answer, Answer::way);
        EXPECT_TRUE(solution.inputs.empty());
        EXPECT_NE(solution.reason.find("dies before he can move"), std::string::npos)
            << solution.reason;
    }
}

TEST(LevelSolverTest, SaysWhetherItSearchedEverythingOrRanOutOfStepsOrBudget) {
    const SolveOptions options = Options(100'000);
    {
        // Woken in the air over a floor of spikes, he can only choose where on them he falls,
        // and she is among them two cells on: the cells and the reach of a fall leave a way
        // open, every state he can be in does not.
        LevelSim sim(
            OpenRoom("#.S............................#\n"
                     "#..............................#\n"
                     "#^^^Y^^^^^^^^^^^^^^^^^^^^^^^^^^#\n"
                     "################################\n"
                     "################################\n"
                     "################################\n"));
        // He can be in some 44 000 states on the way down.
        const SolveOptions enough = Options(400'000);
        Solution solution = Solve(sim, enough);
        EXPECT_EQ(solution.answer, Answer::noWay) << solution.reason;
        EXPECT_EQ(solution.reason.find("no way: every reachable state was searched"), 0u)
            << solution.reason;
        EXPECT_LT(solution.searched, enough.budget);
        // With too few states to keep, the same search proves nothing.
        SolveOptions cramped = enough;
        cramped.maxStates = 1000;
        solution = Solve(sim, cramped);
        EXPECT_EQ(solution.answer, Answer::notFound) << solution.reason;
        EXPECT_NE(solution.reason.find("1000 states kept"), std::string::npos) << solution.reason;
    }
    LevelSim sim(OpenRoom(kFlatFloor));
    const size_t walk = WayByHand(sim, options.forcedIdleSteps).size();
    {
        // A way longer than it may look for is not found, and not proven absent either.
        SolveOptions shortWays = options;
        shortWays.maxSteps = options.forcedIdleSteps + 12;
        Solution solution = Solve(sim, shortWays);
        EXPECT_EQ(solution.answer, Answer::notFound) << solution.reason;
        EXPECT_NE(solution.reason.find(std::to_string(shortWays.maxSteps) + " steps a way"),
                  std::string::npos)
            << solution.reason;
        shortWays.maxSteps = static_cast<int>(walk) + 40;
        solution = Solve(sim, shortWays);
        ASSERT_TRUE(solution.answer == Answer::way) << solution.reason;
        EXPECT_LE(solution.inputs.size(), static_cast<size_t>(shortWays.maxSteps));
    }
    {
        SolveOptions tiny = options;
        tiny.budget = 300;
        Solution solution = Solve(sim, tiny);
        EXPECT_EQ(solution.answer, Answer::notFound) << solution.reason;
        EXPECT_NE(solution.reason.find("not found within the budget of 300 simulated steps"),
                  std::string::npos)
            << solution.reason;
        // It stops within a node's worth of steps of its budget.
        EXPECT_LE(solution.searched, tiny.budget + 6 * 16);
    }
}

}  // namespace
