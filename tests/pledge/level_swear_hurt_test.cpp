// The hurt mark: it grows in where it is placed, drifts through its band turning at the top
// and the bottom (drawn behind, then in front), and makes up a tenth of the way each step.
#include "pledge/level_swear_hurt.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/render.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vector3;
using glimmer::Level_Swear_Hurt;

// A single mark built by hand beside a bare target, with neither pledge nor interlude, so that
// Init and the physics steps are the only things that move it.
class HurtMarkTest : public testing_support::EngineTest {
  protected:
    // Differs from the orders the mark takes at its turns, -1 and 3, so a test can tell that no
    // turn has happened yet.
    static constexpr int kStartOrder = 7;

    HurtMarkTest() {
        UseFrameTime(0.02);  // one physics step a frame
        engine().LoadSceneNow([this](engine::Scene& s) {
            target_ = &s.CreateObject("Target");
            engine::GameObject& go = s.CreateObject("Mark");
            sprr_ = &go.AddComponent<engine::SpriteRenderer>();
            sprr_->sortingOrder = kStartOrder;
            mark_ = &go.AddComponent<Level_Swear_Hurt>();
        });
    }
    engine::GameObject& target() { return *target_; }
    Level_Swear_Hurt& mark() { return *mark_; }
    engine::SpriteRenderer& sprite() { return *sprr_; }
    Vector3 MarkAt() { return mark_->transform().position(); }

  private:
    engine::GameObject* target_ = nullptr;
    engine::SpriteRenderer* sprr_ = nullptr;
    Level_Swear_Hurt* mark_ = nullptr;
};

// The scale grows evenly from 0 to 0.2 over fifty steps of 0.02 s: half of it after 25, still
// short of it after 49, exactly 0.2 after 51. The checks stand one step to either side of the full
// second.
TEST_F(HurtMarkTest, ItIsPlacedBesideWhatItFollowsAndGrowsInOverOneSecond) {
    target().transform().set_position({2, 3, 0});
    mark().Init(target(), {0.5f, -0.2f, 0});
    EXPECT_EQ(MarkAt(), Vector3(2.5f, 2.8f, 0));
    EXPECT_EQ(mark().dirV3, Vector3(0, 1, 0));
    EXPECT_EQ(mark().transform().localScale(), Vector3(0, 0, 0));
    StepFrames(25);
    EXPECT_NEAR(mark().transform().localScale().x, 0.1f, 0.005f);
    StepFrames(24);
    EXPECT_LT(mark().transform().localScale().x, 0.2f);
    StepFrames(2);
    EXPECT_EQ(mark().transform().localScale(), Vector3(0.2f, 0.2f, 0.2f));
}

TEST_F(HurtMarkTest, TheOffsetTurnsDownPastTheTopBehindAndUpPastTheBottomInFront) {
    // At 1.3 units a second a step of 0.02 s moves the offset by 0.026, which never lands on 0.6
    // itself and so keeps rounding from deciding the step of the turn.
    mark().moveSpeed = 1.3f;
    mark().Init(target(), {});
    // 0.026 a step: 0.598 after 23 steps, 0.624 after 24, where it turns.
    StepFrames(23);
    EXPECT_NEAR(mark().targetPos.y, 0.598f, 1e-4);
    EXPECT_EQ(mark().dirV3, Vector3(0, 1, 0));
    EXPECT_EQ(sprite().sortingOrder, kStartOrder);
    StepFrame();
    EXPECT_NEAR(mark().targetPos.y, 0.624f, 1e-4);
    EXPECT_EQ(mark().dirV3, Vector3(0, -1, 0));
    EXPECT_EQ(sprite().sortingOrder, -1);
    // Down through the band, behind all the way, and up again below -0.6.
    StepFrames(47);
    EXPECT_NEAR(mark().targetPos.y, -0.598f, 1e-4);
    EXPECT_EQ(mark().dirV3, Vector3(0, -1, 0));
    EXPECT_EQ(sprite().sortingOrder, -1);
    StepFrame();
    EXPECT_NEAR(mark().targetPos.y, -0.624f, 1e-4);
    EXPECT_EQ(mark().dirV3, Vector3(0, 1, 0));
    EXPECT_EQ(sprite().sortingOrder, 3);
    // The way up mirrors the way down: 47 steps reach 0.598 still in front, and the 48th turns the
    // mark behind again.
    StepFrames(47);
    EXPECT_EQ(sprite().sortingOrder, 3);
    StepFrame();
    EXPECT_EQ(sprite().sortingOrder, -1);
    // The mark itself stays near its target's band.
    EXPECT_LT(std::abs(MarkAt().y), 0.7f);
}

TEST_F(HurtMarkTest, TheOrdersAreTheScenesWhenItSetsThem) {
    mark().moveSpeed = 1.3f;
    mark().backOrder = 18;
    mark().frontOrder = 21;
    // One step below the top: 0.59 + 0.026 = 0.616 passes 0.6, so the first step already turns the
    // mark and takes backOrder.
    mark().Init(target(), {0, 0.59f, 0});
    StepFrame();
    EXPECT_EQ(sprite().sortingOrder, 18);
    // The mark is heading down since its turn, so moving the offset near the bottom makes the next
    // step reach -0.616 and take frontOrder.
    mark().targetPos.y = -0.59f;
    StepFrame();
    EXPECT_EQ(sprite().sortingOrder, 21);
}

TEST_F(HurtMarkTest, AJumpOfWhatItFollowsIsMadeUpATenthOfWhatRemainsEachStep) {
    for (const Vector3 jump : {Vector3(1, 0, 0), Vector3(0, -1, 0), Vector3(-3, 2, 0)}) {
        target().transform().set_position({4, -2, 0});
        // Init places the mark right at target plus offset again, so each jump starts with no gap
        // left from the one before.
        mark().Init(target(), {0.3f, 0.1f, 0});
        const Vector3 home = MarkAt();
        target().transform().set_position(target().transform().position() + jump);
        for (int step = 1; step <= 5; ++step) {
            StepFrame();
            // The distance still to go, measured against the current offset. After the steps it is
            // 0.9, 0.81, 0.729 and so on of the jump, which holds because the speed is left unset
            // here and the offset does not drift.
            const Vector3 left = target().transform().position() + mark().targetPos - MarkAt();
            const float expected = std::pow(0.9f, static_cast<float>(step));
            EXPECT_NEAR(left.x, jump.x * expected, 1e-5) << step;
            EXPECT_NEAR(left.y, jump.y * expected, 1e-5) << step;
        }
        EXPECT_NE(MarkAt(), home);
    }
}

TEST_F(HurtMarkTest, TheDriftMovesTheMarkAsItMovesTheOffset) {
    mark().moveSpeed = 1.3f;
    mark().Init(target(), {});
    StepFrame();
    // A tenth of the offset's first 0.026.
    EXPECT_NEAR(MarkAt().y, 0.0026f, 1e-6);
    EXPECT_EQ(MarkAt().x, 0);
}

TEST_F(HurtMarkTest, WhenWhatItFollowsIsGoneItStaysWhereItWasAndGoesOnDrifting) {
    mark().moveSpeed = 1.3f;
    target().transform().set_position({1, 1, 0});
    mark().Init(target(), {});
    StepFrames(3);
    scene().Destroy(target());
    // This frame carries out the destruction, so the place to compare with is read after it.
    StepFrame();
    const Vector3 left = MarkAt();
    const float y = mark().targetPos.y;
    StepFrames(2);
    EXPECT_EQ(MarkAt(), left);
    // Six steps bring the offset to about 0.156, far below the turn at 0.6, so a growing y is
    // enough to show that the drift goes on.
    EXPECT_GT(mark().targetPos.y, y);
}

}  // namespace
