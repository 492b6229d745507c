// The hero's controller in a small room: speeds, the jump timeline, clipping, landing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input_event.h"
#include "engine/physics/collider.h"
#include "hero/player.h"
#include "support/allocation_counter.h"
#include "support/engine_fixture.h"
#include "support/temp_save_folder.h"

using glimmer::Player;
using JumpState = Player::JumpState;

namespace {

constexpr int kGround = 8;

struct StepRecord {
    JumpState js;
    bool jump;  // the jump input this step saw
    engine::Vector3 speed;
    engine::Vector3 moved;
    engine::Vector3 position;
};

// Runs after the hero in every physics step and notes what the step did.
struct StepProbe : engine::Behaviour {
    Player* player = nullptr;
    std::vector<StepRecord>* steps = nullptr;
    void FixedUpdate() override {
        if (player->self_state == Player::PlayerState::idle) {
            steps->push_back({player->js, player->input_jump, player->speed_now,
                              player->speed_finalAdd, player->transform().position()});
        }
    }
};

class PlayerMotionTest : public testing_support::EngineTest {
  protected:
    PlayerMotionTest() {
        engine::GameObject& room = scene().CreateObject("level");
        room.set_layer(kGround);
        room.transform().set_position({-16, -9, 0});
        grid = &room.AddComponent<engine::TileGridCollider>();
        grid->Resize(32, 18);
        for (int c = 0; c < 32; ++c) grid->SetSolid(c, 0, true);  // floor: top at y = -8

        engine::GameObject& go = scene().CreateObject("Player");
        box = &go.AddComponent<engine::BoxCollider>();
        box->size = {0.6f, 0.8f};
        player = &go.AddComponent<Player>();
        player->self_collider = box;
        player->collLayer = 1 << kGround;
        // The worked example's values: limits of 1.5 with the default accelerations.
        player->speed_limit_l = {-1.5f, -6.0f};
        player->speed_limit_r = {1.5f, 3.0f};
        player->originPos = {0, -7.6f, 0};  // standing on the floor
        auto& probe = scene().CreateObject("probe").AddComponent<StepProbe>();
        probe.player = player;
        probe.steps = &steps;
        StepFrame();  // first frame: InitAction
        player->StartLevel();
        driver().StepUntil([&] { return player->self_state == Player::PlayerState::idle; }, 60);
        steps.clear();
    }
    ~PlayerMotionTest() override { ShutDownEngine(); }

    // Steps frames until n more physics steps have run.
    void StepPhysics(size_t n) {
        size_t target = steps.size() + n;
        driver().StepUntil([&] { return steps.size() >= target; }, static_cast<int>(n) * 2 + 4);
    }
    std::vector<float> SpeedsX() const {
        std::vector<float> out;
        for (const auto& s : steps) out.push_back(s.speed.x);
        return out;
    }
    // Steps (counted from the one that started the jump) in which the hero rose at full speed.
    std::vector<int> RisingSteps() const {
        int start = -1;
        std::vector<int> out;
        for (size_t i = 0; i < steps.size(); ++i) {
            if (start < 0 && steps[i].js == JumpState::jumping) start = static_cast<int>(i);
            if (start >= 0 && steps[i].speed.y == player->speed_limit_r.y) {
                out.push_back(static_cast<int>(i) - start);
            }
        }
        return out;
    }
    // The first step that ended a fall; 0 when none did.
    size_t FirstLanding() const {
        for (size_t i = 1; i < steps.size(); ++i) {
            if (steps[i - 1].js == JumpState::fall && steps[i].js == JumpState::idle) return i;
        }
        return 0;
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i) out.push_back(i);
        return out;
    }

    testing_support::TempSaveFolder saveFolder;
    engine::TileGridCollider* grid = nullptr;
    engine::BoxCollider* box = nullptr;
    Player* player = nullptr;
    std::vector<StepRecord> steps;
};

TEST_F(PlayerMotionTest, StandingStillCastsOnlyTheStandTestAndRecordsZero) {
    uint64_t casts = engine().physics().castCount();
    StepPhysics(10);
    EXPECT_EQ(engine().physics().castCount() - casts, 10u);  // one stand test a step
    for (const auto& s : steps) EXPECT_EQ(s.moved, engine::Vector3(0, 0, 0));
    EXPECT_EQ(player->fixedTime, 10 + 0);
    EXPECT_EQ(player->cachePath->speed_add.size(), 1u);  // nothing but the sentinel
    // The contact box is 0.1 smaller on every side than the box that meets the tiles.
    EXPECT_FLOAT_EQ(box->size.x, 0.4f);
    EXPECT_FLOAT_EQ(player->self_box_h, 0.3f);
}

TEST_F(PlayerMotionTest, AcceleratesBrakesAndReversesAsInTheWorkedExample) {
    Press(engine::Key::Right);
    StepPhysics(20);
    std::vector<float> speeds = SpeedsX();
    // Input reaches the hero at the next frame's update; the steps before it stand still.
    size_t first = 0;
    while (first < speeds.size() && speeds[first] == 0) ++first;
    ASSERT_LE(first, 2u);
    for (int i = 0; i < 15; ++i) {
        EXPECT_NEAR(speeds[first + static_cast<size_t>(i)], 0.1f * (i + 1), 1e-5) << i;
    }
    EXPECT_FLOAT_EQ(speeds[first + 15], 1.5f);

    steps.clear();
    Release(engine::Key::Right);
    Press(engine::Key::Left);
    StepPhysics(14);
    std::vector<float> expected = {1.3f, 1.1f,  0.9f,  0.7f,  0.5f, 0.3f,
                                   0.1f, -0.1f, -0.2f, -0.3f, -0.4f};
    speeds = SpeedsX();
    first = 0;
    while (first < speeds.size() && speeds[first] == 1.5f) ++first;
    ASSERT_LE(first, 2u);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(speeds[first + i], expected[i], 1e-5) << i;
    }

    // At 0.15 going right against a left push: 0.15 - 0.2 = -0.05, no stop at zero.
    player->speed_now.x = 0.15f;
    StepPhysics(1);
    EXPECT_NEAR(steps.back().speed.x, -0.05f, 1e-6);
    // Released at -0.05: below one step of braking, so the hero stops at once.
    Release(engine::Key::Left);
    StepFrame();
    player->speed_now.x = -0.05f;
    StepPhysics(1);
    EXPECT_EQ(steps.back().speed.x, 0.0f);
}

TEST_F(PlayerMotionTest, HeldJumpRisesOnSteps3To26) {
    Press(engine::Key::Space);
    StepPhysics(60);
    EXPECT_EQ(RisingSteps(), Range(3, 26));
    // The crouch: steps 1 and 2 hold him still.
    int start = 0;
    while (steps[static_cast<size_t>(start)].js != JumpState::jumping) ++start;
    EXPECT_EQ(steps[static_cast<size_t>(start + 1)].moved, engine::Vector3(0, 0, 0));
    EXPECT_EQ(steps[static_cast<size_t>(start + 2)].moved, engine::Vector3(0, 0, 0));
    EXPECT_EQ(steps[static_cast<size_t>(start + 26)].js, JumpState::fall);
}

TEST_F(PlayerMotionTest, TappedJumpRisesOnSteps3To11AndALateReleaseCutsItShort) {
    // Held for this many steps; the release reaches the hero a step or two later.
    for (size_t held : {2u, 16u}) {
        SCOPED_TRACE("held " + std::to_string(held));
        Press(engine::Key::Space);
        StepPhysics(held);
        Release(engine::Key::Space);
        StepPhysics(120);
        ASSERT_GT(FirstLanding(), 0u);  // down again before the next jump
        // The first step of the jump, counted from its start, that saw the input released.
        int start = 0;
        while (steps[static_cast<size_t>(start)].js != JumpState::jumping) ++start;
        int released = 0;
        while (steps[static_cast<size_t>(start + released)].jump) ++released;
        if (held == 2) {
            ASSERT_LE(released, 11);
            EXPECT_EQ(RisingSteps(), Range(3, 11));
        } else {
            ASSERT_GE(released, 12);
            ASSERT_LE(released, 20);
            EXPECT_EQ(RisingSteps(), Range(3, released));
        }
        steps.clear();
    }
}

TEST_F(PlayerMotionTest, AJumpStateChangeAllocatesNothing) {
    // Once through first, uncounted: a first use may make function statics, whose exit entry
    // can grow the C library's table, depending on how many came before in the program.
    for (JumpState s : {JumpState::jumping, JumpState::fall, JumpState::idle})
        player->_JumpState(s);
    int calls = 0;
    player->whenJumpStateChange =
        player->whenJumpStateChange.Added([&calls](JumpState, JumpState) { ++calls; });
    testing_support::AllocationCounter counter;
    if (!counter.counting()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    for (JumpState s : {JumpState::jumping, JumpState::fall, JumpState::idle})
        player->_JumpState(s);
    EXPECT_EQ(counter.allocations(), 0);
    EXPECT_EQ(calls, 3);
}

TEST_F(PlayerMotionTest, WallStopsTheBodyButNotTheSpeed) {
    for (int r = 1; r < 18; ++r) grid->SetSolid(18, r, true);  // a wall at x = 2
    Press(engine::Key::Right);
    StepPhysics(80);
    const StepRecord& last = steps.back();
    EXPECT_FLOAT_EQ(last.speed.x, 1.5f);
    EXPECT_EQ(last.moved.x, 0.0f);
    EXPECT_NEAR(last.position.x + player->self_box_h, 2.0f, 1e-4);  // flush with the wall
}

TEST_F(PlayerMotionTest, LowCeilingClipsTheRiseButKeepsTheJumpSpeed) {
    for (int c = 0; c < 32; ++c) grid->SetSolid(c, 2, true);  // a ceiling at y = -7
    Press(engine::Key::Space);
    StepPhysics(30);
    int pinned = 0;
    for (const auto& s : steps) {
        if (s.js == JumpState::jumping && s.speed.y == player->speed_limit_r.y) {
            EXPECT_LE(s.position.y + player->self_box_v, -7.0f + 1e-4f);
            if (s.moved.y == 0) ++pinned;
        }
    }
    EXPECT_GT(pinned, 10);
}

TEST_F(PlayerMotionTest, LandingClearsTheHorizontalSpeedThenItRestartsFromOneStep) {
    Press(engine::Key::Space);
    StepPhysics(2);
    Release(engine::Key::Space);
    Press(engine::Key::Right);
    StepPhysics(90);
    size_t landing = FirstLanding();
    ASSERT_GT(landing, 0u);
    EXPECT_EQ(steps[landing].speed.x, 0.0f);
    EXPECT_NEAR(steps[landing + 1].speed.x, player->speed_hor_acce, 1e-6);
    // A landed hero keeps his last falling speed; the vertical cast pins him.
    EXPECT_LT(steps[landing + 1].speed.y, 0.0f);
    EXPECT_EQ(steps[landing + 1].moved.y, 0.0f);
}

TEST_F(PlayerMotionTest, JumpHeldWhileLandingStartsTheNextJumpOneStepLater) {
    Press(engine::Key::Space);
    StepPhysics(120);
    size_t landing = FirstLanding();
    ASSERT_GT(landing, 0u);
    EXPECT_EQ(steps[landing + 1].js, JumpState::jumping);
}

}  // namespace
