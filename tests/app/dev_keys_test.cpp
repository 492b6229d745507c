// The development keys in the game scene: off unless asked for; with them, C shows the hero's
// casts and R reloads the scene, after which the level plays again.
#include <gtest/gtest.h>

#include "support/game_scene_fixture.h"
#include "tools/cast_view.h"

namespace {

using State = glimmer::Player::PlayerState;

class DevKeysTest : public testing_support::GameSceneTest {
  protected:
    void LaunchWith(bool dev) {
        WriteLevel(1, testing_support::FlatLevel());
        engine().LoadSceneNow(
            [dev](engine::Scene& s) { glimmer::BuildGameScene(s, {.level = 1, .dev = dev}); });
        ASSERT_TRUE(driver().StepUntil([&] { return player().self_state == State::idle; }, 240));
    }
    void Tap(engine::Key key) {
        Press(key);
        StepFrame();
        Release(key);
        StepFrames(2);
    }
    glimmer::CastView* casts() {
        engine::GameObject* go = FindEvenInactive("DevTools");
        return go ? go->GetComponent<glimmer::CastView>() : nullptr;
    }
};

TEST_F(DevKeysTest, TheGameHasNoneUnlessAskedFor) {
    LaunchWith(false);
    EXPECT_EQ(FindEvenInactive("DevTools"), nullptr);
    Tap(engine::Key::F5);
    Tap(engine::Key::C);
    EXPECT_EQ(player().self_state, State::idle);  // nothing was reloaded
    EXPECT_FALSE(engine().physics().castObserver);
}

TEST_F(DevKeysTest, CShowsTheHerosCastsAndTheFloorHeStandsOn) {
    LaunchWith(true);
    ASSERT_NE(casts(), nullptr);
    Tap(engine::Key::C);
    ASSERT_TRUE(casts()->showing);
    ASSERT_FALSE(casts()->shown().empty());
    bool floorMet = false;
    for (const auto& cast : casts()->shown()) floorMet |= cast.hit && cast.direction.y < 0;
    EXPECT_TRUE(floorMet);
}

TEST_F(DevKeysTest, F5ReloadsTheSceneAndTheLevelPlaysAgain) {
    LaunchWith(true);
    engine::GameObject* before = FindEvenInactive("Player");
    Tap(engine::Key::F5);
    ASSERT_TRUE(driver().StepUntil([&] { return player().self_state == State::idle; }, 240));
    EXPECT_NE(FindEvenInactive("Player"), before);
    ASSERT_NE(casts(), nullptr);  // the keys come back with the scene
}

}  // namespace
