// The level's objects as built for play: the hero's animation follows his motion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_animator.h"
#include "support/game_scene_fixture.h"

namespace {

class LevelObjectsTest : public testing_support::GameSceneTest {
  protected:
    LevelObjectsTest() { WriteLevel(1, testing_support::FlatLevel()); }

    // Launches level 1 and waits out the landing that follows every spawn.
    void LaunchStanding() {
        Launch(1);
        StepFrames(60);
        ASSERT_TRUE(heroAnimator().IsInState("idle"));
    }

    engine::SpriteAnimator& heroAnimator() {
        return *FindEvenInactive("Player")->GetComponent<engine::SpriteAnimator>();
    }
    // Steps frames and notes each state the hero's animator moves into.
    void StepNoting(int frames) {
        for (int i = 0; i < frames; ++i) {
            StepFrame();
            const std::string& state = heroAnimator().currentState();
            if (states.empty() || states.back() != state) states.push_back(state);
        }
    }

    std::vector<std::string> states;
};

TEST_F(LevelObjectsTest, TheHeroRunsJumpsFallsLandsAndStandsInTurn) {
    LaunchStanding();
    StepNoting(1);
    Press(engine::Key::Right);
    StepNoting(20);
    Press(engine::Key::Space);
    StepNoting(5);
    Release(engine::Key::Space);
    StepNoting(60);
    Release(engine::Key::Right);
    StepNoting(10);
    const std::vector<std::string> expected = {"idle", "run", "jump", "fall",
                                               "land", "run", "idle"};
    EXPECT_EQ(states, expected);
}

TEST_F(LevelObjectsTest, LandingStandingStillGoesBackToIdle) {
    LaunchStanding();
    Press(engine::Key::Space);
    StepNoting(5);
    Release(engine::Key::Space);
    StepNoting(60);
    const std::vector<std::string> expected = {"idle", "jump", "fall", "land", "idle"};
    EXPECT_EQ(states, expected);
}

}  // namespace
