// The development keys in the game scene: off unless asked for; with them, C shows the hero's
// casts, F5 reloads the scene, after which the level plays again, and a click on the hero
// breaks him into shards for a moment.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input_event.h"
#include "engine/render/render.h"
#include "pledge/hurt_marks.h"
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
    glimmer::CastView* casts() {
        engine::GameObject* go = FindEvenInactive("DevTools");
        return go ? go->GetComponent<glimmer::CastView>() : nullptr;
    }
};

TEST_F(DevKeysTest, TheGameHasNoneUnlessAskedFor) {
    LaunchWith(false);
    EXPECT_EQ(FindEvenInactive("DevTools"), nullptr);
    EXPECT_EQ(FindEvenInactive("Swear")->GetComponent<glimmer::HurtMarks>(), nullptr);
    Tap(engine::Key::F5, 2);
    Tap(engine::Key::C, 2);
    EXPECT_EQ(player().self_state, State::idle);  // nothing was reloaded
    EXPECT_FALSE(engine().physics().castObserver);
}

TEST_F(DevKeysTest, CShowsTheHerosCastsAndTheFloorHeStandsOn) {
    LaunchWith(true);
    ASSERT_NE(casts(), nullptr);
    EXPECT_NE(FindEvenInactive("Swear")->GetComponent<glimmer::HurtMarks>(), nullptr);
    Tap(engine::Key::C, 2);
    ASSERT_TRUE(casts()->showing);
    ASSERT_FALSE(casts()->shown().empty());
    bool floorMet = false;
    for (const auto& cast : casts()->shown()) floorMet |= cast.hit && cast.direction.y < 0;
    EXPECT_TRUE(floorMet);
}

TEST_F(DevKeysTest, AClickOnTheHeroBreaksHimForAMomentAndThePlayGoesOn) {
    LaunchWith(true);
    engine::GameObject& hero = player().gameObject();
    auto* drawn = hero.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(drawn, nullptr);
    // The test's assets have no sprite sheet: he is given a plain picture.
    drawn->sprite =
        engine::Sprite::Create(std::make_shared<engine::Image>(60, 80, engine::Color::White()));
    // His pixel on the 1920 x 1080 screen, 60 pixels a unit, y up from the bottom.
    const engine::Vector2 at = drawn->worldBounds().min * 0.5f + drawn->worldBounds().max * 0.5f;
    const engine::Vector2 pixel{(at.x + 16) * 60, (at.y + 9) * 60};
    TapPointer({engine::PointerId::kMouseDevice, 0}, pixel);
    engine::GameObject* pieces = scene().Find(hero.name() + " pieces");
    ASSERT_NE(pieces, nullptr);
    EXPECT_GT(pieces->childCount(), 0u);
    EXPECT_FALSE(drawn->enabled());
    StepFrames(90);
    EXPECT_EQ(scene().Find(hero.name() + " pieces"), nullptr);
    EXPECT_TRUE(drawn->enabled());
    EXPECT_NE(player().self_state, State::none);
}

TEST_F(DevKeysTest, F5ReloadsTheSceneAndTheLevelPlaysAgain) {
    LaunchWith(true);
    engine::GameObject* before = FindEvenInactive("Player");
    Tap(engine::Key::F5, 2);
    ASSERT_TRUE(driver().StepUntil([&] { return player().self_state == State::idle; }, 240));
    EXPECT_NE(FindEvenInactive("Player"), before);
    ASSERT_NE(casts(), nullptr);  // the keys come back with the scene
}

}  // namespace
