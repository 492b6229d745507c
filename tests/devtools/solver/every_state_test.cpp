// The search over every state keeps a state by the bytes a step reads and no fewer: what it
// leaves out must never change what the hero does next, and what it keeps must.
#include "devtools/solver/every_state.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "solver_support.h"

namespace {

using glimmer::Player;
using namespace glimmer::solver;

glimmer::LevelFile Field(const char* standRow = "#.S...........Y................#\n") {
    std::string rows = "################################\n";
    for (int r = 1; r < glimmer::LevelFile::kHeight - 3; ++r)
        rows += "#..............................#\n";
    return testing_support::Room(rows + standRow +
                                 "################################\n"
                                 "################################\n");
}

constexpr std::array<StepInput, 6> kInputs{
    {{1, false}, {1, true}, {0, false}, {0, true}, {-1, false}, {-1, true}}};

// Plays the same inputs from both states; whether they stay the same, byte for byte.
bool PlayAlike(LevelSim& sim, HeroState a, HeroState b) {
    for (int round = 0; round < 60; ++round) {
        // The jump held first, so that a jump goes on as long as its count lets it.
        const StepInput in =
            round < 30 ? StepInput{1, true} : kInputs[static_cast<size_t>(round % 6)];
        if (sim.Step(a, in) != sim.Step(b, in)) return false;
        if (!(Exact(a) == Exact(b))) return false;
    }
    return true;
}

TEST(EveryStateTest, AJumpsCountIsKeptWhileJumpingAndDroppedWhereNoStepReadsIt) {
    LevelSim sim(Field());
    HeroState air = sim.Spawn();
    for (int i = 0; i < 14; ++i) sim.Step(air, {1, true});
    ASSERT_EQ(air.js, Player::JumpState::jumping);
    HeroState falling = air;
    for (int i = 0; i < 20 && falling.js != Player::JumpState::fall; ++i)
        sim.Step(falling, {1, true});
    ASSERT_EQ(falling.js, Player::JumpState::fall);

    struct Case {
        const char* name;
        HeroState state;
        int otherCount;
        bool same;
    };
    const Case cases[] = {
        {"falling after a held jump or a tapped one", falling, 11, true},
        {"jumping, a step further into the jump", air, air.jumpframes + 1, false},
    };
    for (const Case& c : cases) {
        HeroState other = c.state;
        other.jumpframes = c.otherCount;
        EXPECT_EQ(Exact(c.state) == Exact(other), c.same) << c.name;
        // Kept as one, they must play as one; kept apart, they do not.
        EXPECT_EQ(PlayAlike(sim, c.state, other), c.same) << c.name;
    }
    // What is kept comes back as it was.
    const HeroState back = Expand(Exact(air), sim.Spawn());
    EXPECT_EQ(back.position.x, air.position.x);
    EXPECT_EQ(back.position.y, air.position.y);
    EXPECT_EQ(back.speed.x, air.speed.x);
    EXPECT_EQ(back.speed.y, air.speed.y);
    EXPECT_EQ(back.js, air.js);
    EXPECT_EQ(back.jumpframes, air.jumpframes);
}

TEST(EveryStateTest, FindsTheShortestWayAndStopsAtEachOfItsLimits) {
    LevelSim sim(Field("#.SY...........................#\n"));
    const HeroState start = sim.Spawn();
    const EveryStateLimits roomy{1'000'000, 1000, 1'000'000};
    EveryStateResult found = SearchEveryState(sim, start, 0, roomy);
    ASSERT_EQ(found.end, SearchEnd::found);
    // Breadth first: no way is shorter, so one step less of it cannot get there.
    HeroState s = start;
    StepOutcome last = StepOutcome::going;
    for (const StepInput& in : found.inputs) last = sim.Step(s, in);
    EXPECT_EQ(last, StepOutcome::reached);
    const int shortest = static_cast<int>(found.inputs.size());
    struct Case {
        const char* name;
        EveryStateLimits limits;
        SearchEnd end;
    };
    const Case cases[] = {
        {"ways one step short", {1'000'000, shortest - 1, 1'000'000}, SearchEnd::outOfLength},
        {"ways just long enough", {1'000'000, shortest, 1'000'000}, SearchEnd::found},
        {"few steps to simulate", {100, 1000, 1'000'000}, SearchEnd::outOfBudget},
        {"few states to keep", {1'000'000, 1000, 50}, SearchEnd::outOfMemory},
    };
    for (const Case& c : cases) {
        EveryStateResult result = SearchEveryState(sim, start, 0, c.limits);
        EXPECT_EQ(result.end, c.end) << c.name;
        EXPECT_LE(result.states, c.limits.maxStates) << c.name;
        if (c.end == SearchEnd::found) {
            EXPECT_EQ(result.inputs.size(), found.inputs.size()) << c.name;
        }
    }
}

}  // namespace
