// A key held from before a life begins, such as the pledge's, is not a jump until it is let
// go and pressed again.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/game_scene_fixture.h"

using glimmer::Player;

namespace {

// Checks that a key already down when a life begins gives no jump. The hero walks right through
// the first level until the interlude shows, Space is pressed there and kept down until he is idle
// again. His greatest height is then compared with the ground twice: while the key is still held,
// and after a release and a new press.
class HeldJumpTest : public testing_support::GameSceneTest {
  protected:
    HeldJumpTest() {
        WriteLevel(1, testing_support::FlatLevel());
        WriteLevel(2, testing_support::FlatLevel());
    }
    float HighestOver(int frames) {
        float highest = player().transform().position().y;
        for (int i = 0; i < frames; ++i) {
            StepFrame();
            highest = std::max(highest, player().transform().position().y);
        }
        return highest;
    }
};

TEST_F(HeldJumpTest, ThePledgesKeyHeldIntoTheLevelJumpsOnlyWhenPressedAgain) {
    Launch(1);
    Press(engine::Key::Right);
    ASSERT_TRUE(driver().StepUntil([&] { return InterludeShowing(); }, 900));
    Release(engine::Key::Right);
    Press(engine::Key::Space);
    ASSERT_TRUE(driver().StepUntil([&] { return !InterludeShowing(); }, 900));
    ASSERT_TRUE(
        driver().StepUntil([&] { return player().self_state == Player::PlayerState::idle; }, 240));

    const float ground = player().transform().position().y;
    EXPECT_NEAR(HighestOver(90), ground, 1e-3f) << "still held from the pledge";
    EXPECT_EQ(player()._JumpState(), Player::JumpState::idle);

    Release(engine::Key::Space);
    // This frame lets the game see the key up; without it, release and press would fall into the
    // same frame.
    StepFrame();
    Press(engine::Key::Space);
    EXPECT_GT(HighestOver(40), ground + 1) << "pressed again, he jumps";
}

}  // namespace
