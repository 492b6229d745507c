// The animation controller as the hero uses it: bool parameters, triggers, transitions,
// switching by name and playback speed.
#include "engine/render/sprite_animator.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

using engine::AnimationCondition;
using engine::AnimationState;
using engine::AnimationTransition;
using Kind = engine::AnimationCondition::Kind;

// Frames told apart by their region's x.
engine::Sprite Frame(int id) {
    // The static sheet is made on the first call and shared from then on, so frames differ only in
    // their region. The highest id used here, 41, lies inside its 64 pixels.
    static auto sheet = std::make_shared<engine::Image>(64, 1);
    return engine::Sprite::Create(sheet, {id, 0, 1, 1});
}

class SpriteAnimatorTest : public testing_support::EngineTest {
  protected:
    // "idle" is added first and no test calls Play to enter it, so it must be the starting state.
    // A transition with an empty source name applies from any state: "jumps" is taken from "idle",
    // and "fall" from both "idle" and "jump".
    SpriteAnimatorTest() {
        auto& hero = scene().CreateObject("hero");
        sprite = &hero.AddComponent<engine::SpriteRenderer>();
        anim = &hero.AddComponent<engine::SpriteAnimator>();
        anim->AddState({"idle", {Frame(0), Frame(1), Frame(2), Frame(3)}, 10, true});
        anim->AddState({"run", {Frame(10), Frame(11)}, 10, true});
        anim->AddState({"jump", {Frame(20), Frame(21)}, 10, false});
        anim->AddState({"fall", {Frame(30)}, 10, true});
        anim->AddState({"land", {Frame(40), Frame(41)}, 20, false});
        anim->AddTransition({"idle", "run", {{Kind::IfTrue, "run"}}});
        anim->AddTransition({"run", "idle", {{Kind::IfFalse, "run"}}});
        anim->AddTransition({"", "jump", {{Kind::Trigger, "jumps"}}});
        anim->AddTransition({"", "fall", {{Kind::Trigger, "fall"}}});
        anim->AddTransition({"fall", "land", {{Kind::Trigger, "jumpe"}}});
        // No conditions, and the last argument makes it wait for the state to play through: two
        // pictures at 20 a second, so 0.1 s in "land".
        anim->AddTransition({"land", "idle", {}, true});
    }
    // Reads the picture back from the renderer, which the animator writes to, so the x returned is
    // the id given to Frame.
    int shown() const { return sprite->sprite.rect.x; }

    engine::SpriteRenderer* sprite;
    engine::SpriteAnimator* anim;
};

TEST_F(SpriteAnimatorTest, StartsInTheFirstStateAndLoopsItsFrames) {
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_EQ(shown(), 0);
    // 10 frames a second at 60 frames a second: a new picture every 6 frames.
    StepFrames(7);
    EXPECT_EQ(shown(), 1);
    // 25 steps in all are about 0.417 s, or 4.17 pictures at 10 a second; modulo four that is
    // picture 0 again. Both checks sit one step past a boundary, so rounding in the summed time
    // can't tip them.
    StepFrames(18);
    EXPECT_EQ(shown(), 0) << "looped after four pictures";
}

TEST_F(SpriteAnimatorTest, BoolParameterMovesBetweenIdleAndRun) {
    anim->SetBool("run", true);
    StepFrame();
    EXPECT_EQ(anim->currentState(), "run");
    EXPECT_EQ(shown(), 10);
    EXPECT_TRUE(anim->GetBool("run"));
    anim->SetBool("run", false);
    StepFrame();
    EXPECT_EQ(anim->currentState(), "idle");
}

TEST_F(SpriteAnimatorTest, TriggersAreUsedOnceAndWaitUntilUsed) {
    anim->SetTrigger("jumps");
    StepFrame();
    EXPECT_EQ(anim->currentState(), "jump");
    EXPECT_FALSE(anim->IsTriggerSet("jumps")) << "the transition used it";
    // Half a second, well past the 0.2 s the two pictures last.
    StepFrames(30);
    EXPECT_EQ(anim->currentState(), "jump") << "no self-transition, no second use";
    EXPECT_EQ(shown(), 21) << "a one-shot state rests on its last picture";

    // "jumpe" leads only out of "fall": it waits, set, until the hero falls.
    anim->SetTrigger("jumpe");
    StepFrames(3);
    EXPECT_EQ(anim->currentState(), "jump");
    EXPECT_TRUE(anim->IsTriggerSet("jumpe"));
    anim->SetTrigger("fall");
    // One step takes one transition only: "jumpe" is already set, yet the state after this step is
    // "fall", and "land" comes with the next.
    StepFrame();
    EXPECT_EQ(anim->currentState(), "fall");
    StepFrame();
    EXPECT_EQ(anim->currentState(), "land");
    anim->ResetTrigger("jumps");
}

TEST_F(SpriteAnimatorTest, ExitTimeWaitsForTheStateToPlayThrough) {
    anim->Play("land");
    StepFrames(5);  // two pictures at 20 a second last 0.1 s: six frames
    EXPECT_EQ(anim->currentState(), "land");
    // Seven steps in all. Checking at five and seven avoids the exact end at six, where rounding
    // could decide.
    StepFrames(2);
    EXPECT_EQ(anim->currentState(), "idle");
}

TEST_F(SpriteAnimatorTest, SpeedScalesPlaybackAndZeroFreezesEverything) {
    anim->speed = 2;
    StepFrames(4);  // 4/60 s at double speed: past 0.1 s
    EXPECT_EQ(shown(), 1);
    anim->speed = 0;
    int frozen = shown();
    // Set while frozen, the trigger must survive 30 steps unused and be taken in the first step
    // once speed is 1 again.
    anim->SetTrigger("fall");
    StepFrames(30);
    EXPECT_EQ(shown(), frozen);
    EXPECT_EQ(anim->currentState(), "idle") << "frozen: no transitions either";
    anim->speed = 1;
    StepFrame();
    EXPECT_EQ(anim->currentState(), "fall");
}

TEST_F(SpriteAnimatorTest, PlayByNameSwitchesAtOnceAndUnknownNamesAreLogged) {
    // Eight steps bring "idle" to its second picture with time on its clock, so the zero state
    // time checked below shows that Play restarts it.
    StepFrames(8);
    anim->Play("run");
    EXPECT_EQ(anim->currentState(), "run");
    EXPECT_EQ(shown(), 10) << "the state's first picture, without waiting a frame";
    EXPECT_FLOAT_EQ(anim->stateTime(), 0);
    // Capture begins after the valid Play, so the single error counted belongs to the unknown
    // name.
    testing_support::LogCapture log;
    anim->Play("swim");
    EXPECT_EQ(anim->currentState(), "run");
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
