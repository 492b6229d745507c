// The bounds on the hero's reach: how high he can rise above where he stood, the places to
// stand it finds, which alone may raise it, and the flights between places to stand; neither
// proof may say "no way" of a room that has one.
#include "devtools/solver/reach_bound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "devtools/solver/jump_reach.h"
#include "devtools/solver/level_solver.h"
#include "solver_support.h"
#include "support/file_text.h"

namespace {

using glimmer::HeroTuning;
using glimmer::kHeroTuning;
using glimmer::LevelFile;
using namespace glimmer::solver;

constexpr float kStep = 0.02f;

TEST(ReachBoundTest, RisesNoLessThanAHeldJumpOrWhatACeilingLeavesInHisSpeed) {
    HeroTuning crouchOnly = kHeroTuning;  // a jump that is all crouch never rises
    crouchOnly.heldJumpSteps = 1;
    crouchOnly.tappedJumpSteps = 1;
    // Landing under a ceiling keeps 5.5 - 0.45 = 5.05: a step on the ground at that, then a
    // fall from it, 5.05 + 4.6 + ... + 0.1 (12 steps), each over a 50th of a second.
    float kept = 5.05f * kStep;
    for (int k = 0; k < 12; ++k) kept += (5.05f - 0.45f * static_cast<float>(k)) * kStep;
    struct Case {
        const char* name;
        HeroTuning tuning;
        float rise;
    };
    const Case cases[] = {
        {"the game's jump", kHeroTuning, JumpRise(kHeroTuning, true, kStep)},
        {"a jump that never rises", crouchOnly, kept},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(RiseBound(c.tuning, kStep), c.rise + 0.06f, 1e-3f) << c.name;
    }
}

TEST(ReachBoundTest, AShelfCountsAsAPlaceToStandOnlyWhereHisFeetReachItsTop) {
    // A jump a little higher than the game's (3.6 units): a ledge 4 high is within his reach
    // for the cells above it, not for his feet, so the shelf above it stays out of reach.
    HeroTuning high = kHeroTuning;
    high.heldJumpSteps = 28;
    std::string rows = "################################\n";
    for (int r = 1; r < 8; ++r) rows += "#..............................#\n";
    rows +=
        "#.........................Y....#\n"
        "#.......................######.#\n"
        "#..............................#\n"
        "#..............................#\n"
        "#..........####................#\n"
        "#..............................#\n"
        "#..............................#\n"
        "#.S............................#\n"
        "################################\n"
        "################################\n";
    LevelSim sim(testing_support::Room(rows), high);
    EXPECT_TRUE(BeyondReach(sim));
}

// Every room of the game has a way, and so has its mirror: no proof may say otherwise.
TEST(ReachBoundTest, NeitherProofSaysNoWayOfAnyRoomOfTheGameOrItsMirror) {
    const std::filesystem::path levels =
        std::filesystem::path(GLIMMER_SOURCE_DIR) / "assets/Levels";
    int rooms = 0;
    for (const auto& entry : std::filesystem::directory_iterator(levels)) {
        if (entry.path().extension() != ".txt") continue;
        std::string error;
        const std::string name = entry.path().filename().string();
        auto file = LevelFile::Parse(testing_support::ReadText(entry.path()), name, error);
        ASSERT_TRUE(file) << error;
        for (const LevelFile& room : {*file, Mirrored(*file)}) {
            LevelSim sim(room);
            EXPECT_FALSE(BeyondReach(sim)) << name;
            EXPECT_FALSE(NoFlightReachesHer(sim)) << name;
        }
        ++rooms;
    }
    EXPECT_GT(rooms, 0);
}

// Open air over the given bottom rows and two of stone.
LevelFile Over(const std::string& bottom) {
    return testing_support::OpenRoom(bottom +
                                     "################################\n"
                                     "################################\n");
}

// A wall of stone from the floor to the ceiling, him on one side, her on the other.
LevelFile Walled() {
    std::string rows = "################################\n";
    for (int r = 1; r < LevelFile::kHeight - 3; ++r) rows += "#..............#...............#\n";
    return testing_support::Room(rows +
                                 "#.S............#.........Y.....#\n"
                                 "################################\n"
                                 "################################\n");
}

TEST(ReachBoundTest, FlightsJoinOnlyThePlacesHeCanStandAndTouchHerOnlyWithinReach) {
    struct Case {
        const char* name;
        LevelFile room;
        bool proven;
    };
    const Case cases[] = {
        {"a gap of 5 spikes",
         Over("#.S..........Y.................#\n"
              "####^^^^^#######################\n"),
         false},
        {"a gap of 6 spikes",
         Over("#.S..........Y.................#\n"
              "####^^^^^^######################\n"),
         true},
        // Spikes on a floor take it whole: no standing between them or at their edge.
        {"a gap of 4 and 2 spikes on the far floor",
         Over("#.S.....^^...Y.................#\n"
              "####^^^^########################\n"),
         true},
        {"a gap of 4 and 1 spike on the far floor",
         Over("#.S.....^....Y.................#\n"
              "####^^^^########################\n"),
         false},
        // Stone on a floor is no place either: a stand under it would let him climb through.
        {"a wall 4 high beyond a gap of 4",
         Over("#.......##.....................#\n"
              "#.......##.....................#\n"
              "#.......##.....................#\n"
              "#.S.....##...Y.................#\n"
              "####^^^^########################\n"),
         true},
        // Spikes on a ledge's edge cut the ledge short where his contact box would meet them.
        {"a step 3 high beyond a gap of 3",
         Over("#...........Y..................#\n"
              "#......#########################\n"
              "#......#########################\n"
              "#.S....#########################\n"
              "####^^^#########################\n"),
         false},
        {"a step 3 high beyond a gap of 3, a spike on its edge",
         Over("#......^....Y..................#\n"
              "#......#########################\n"
              "#......#########################\n"
              "#.S....#########################\n"
              "####^^^#########################\n"),
         true},
        // Landing higher is no nearer; a stone to land on amid the spikes is.
        {"a gap of 6 and a step up beyond it",
         Over("#.S.......####..Y..............#\n"
              "####^^^^^^######################\n"),
         true},
        {"a stone amid a gap of 6",
         Over("#.S..........Y.................#\n"
              "####^^#^^^######################\n"),
         false},
        // Touched in the air: over the spikes within a jump, or out of reach over the middle.
        {"her over spikes within a jump",
         Over("#.....Y........................#\n"
              "#..............................#\n"
              "#.S............................#\n"
              "####^^^^^^^^^^##################\n"),
         false},
        {"her over the last of 6 spikes",
         Over("#.S......Y.....................#\n"
              "####^^^^^^######################\n"),
         false},
        {"her floating 5 rows over his floor",
         Over("#.........Y....................#\n"
              "#..............................#\n"
              "#..............................#\n"
              "#..............................#\n"
              "#..............................#\n"
              "#.S............................#\n"
              "################################\n"),
         true},
        {"her over the middle of 12 spikes",
         Over("#.........Y....................#\n"
              "#..............................#\n"
              "#.S............................#\n"
              "####^^^^^^^^^^^^################\n"),
         true},
        {"her over the middle of 12 spikes, a row lower",
         Over("#..............................#\n"
              "#.........Y....................#\n"
              "#.S............................#\n"
              "####^^^^^^^^^^^^################\n"),
         true},
        // Flights pass through stone, but stand only where the cells he can be in allow.
        {"a wall to the ceiling between them", Walled(), true},
        // Woken in the air, he falls from where he woke.
        {"woken over spikes, her far",
         Over("#.S............................#\n"
              "#..............................#\n"
              "#^^^^^^^^^^^^^^^^^^^^^^^^^^^^Y.#\n"),
         true},
        {"woken over spikes, her below him",
         Over("#.S............................#\n"
              "#..............................#\n"
              "#^^Y^^^^^^^^^^^^^^^^^^^^^^^^^^^#\n"),
         false},
    };
    for (const Case& c : cases) {
        for (bool mirrored : {false, true}) {
            LevelSim sim(mirrored ? Mirrored(c.room) : c.room);
            EXPECT_EQ(NoFlightReachesHer(sim), c.proven)
                << c.name << (mirrored ? ", mirrored" : "");
        }
    }
}

TEST(ReachBoundTest, AFlightProvesNothingWhereNothingBringsHimDown) {
    HeroTuning floating = kHeroTuning;
    floating.gravity = 0;
    LevelSim sim(Over("#.S..........Y.................#\n"
                      "####^^^^^^######################\n"),
                 floating);
    EXPECT_FALSE(NoFlightReachesHer(sim));
}

}  // namespace
