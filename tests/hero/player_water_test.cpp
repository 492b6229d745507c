// The hero's splashes in the game scene: the water under him is pushed up as he jumps off and
// down as he lands; a spawn does not splash, and nothing is pushed away from water.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "environment/water_hor.h"
#include "environment/water_mgr.h"
#include "support/game_scene_fixture.h"

using glimmer::Player;
using glimmer::Water_hor;
using glimmer::WaterMgr;
using testing_support::FlatLevel;

namespace {

using JumpState = Player::JumpState;

// Keeps, after every physics step, the heights every body ended it with.
struct HeightProbe : engine::Behaviour {
    const Water_hor* body = nullptr;
    std::vector<float> heights;
    void FixedUpdate() override {
        heights.clear();
        for (int i = 0; i < body->length; ++i) heights.push_back(body->HeightAt(i));
    }
};

class PlayerWaterTest : public testing_support::GameSceneTest {
  protected:
    PlayerWaterTest() {
        UseFrameTime(0.02);  // one physics step a frame
        WriteLevel(1, FlatLevel());
    }

    // The game scene without its rain, so that only the hero moves the water.
    void LaunchDry() {
        engine().LoadSceneNow([](engine::Scene& s) { glimmer::BuildGameScene(s, {1}); });
        scene().FindEvenInactive("Rain")->SetActive(false);
        driver().StepUntil([&] { return player().self_state == Player::PlayerState::idle; }, 240);
        ASSERT_EQ(player().self_state, Player::PlayerState::idle);
        water = WaterMgr::Instance()->GetPosWater(player().transform().position());
        ASSERT_NE(water, nullptr);
        probe = &scene().CreateObject("probe").AddComponent<HeightProbe>();
        probe->body = water;
    }

    // The surface point nearest world x.
    int PointAt(float x) const {
        return static_cast<int>(std::nearbyint(
                   (x - water->transform().position().x - water->leftLimit) / Water_hor::inter)) +
               2;
    }

    // Height changes since the end of the last step, at a state change of the hero's jump,
    // heard after his own handlers.
    void ListenFor(JumpState from, JumpState to) {
        player().whenJumpStateChange =
            player().whenJumpStateChange.Added([this, from, to](JumpState f, JumpState t) {
                if (f != from || t != to) return;
                at = PointAt(player().transform().position().x);
                change.clear();
                for (int i = 0; i < water->length; ++i) {
                    change.push_back(water->HeightAt(i) - probe->heights[static_cast<size_t>(i)]);
                }
            });
    }

    // Standing still, both pushes fall on the same point: four times the force in all, in
    // the middle's shape.
    void ExpectSplashOf(float force) {
        ASSERT_FALSE(change.empty());
        const float f = 4 * force;
        auto c = [&](int offset) { return change[static_cast<size_t>(at + offset)]; };
        EXPECT_NEAR(c(0), f, 1e-6);
        EXPECT_NEAR(c(1), 0.5f * f, 1e-6);
        EXPECT_NEAR(c(-1), 0.5f * f, 1e-6);
        EXPECT_NEAR(c(3), -f, 1e-6);
        EXPECT_NEAR(c(-3), -f, 1e-6);
        EXPECT_NEAR(c(10), 0, 1e-6);
    }

    Water_hor* water = nullptr;
    HeightProbe* probe = nullptr;
    int at = 0;
    std::vector<float> change;
};

// He appears standing: no landing (and no jump) at a spawn, so no splash.
TEST_F(PlayerWaterTest, ASpawnDoesNotSplash) {
    engine().LoadSceneNow([](engine::Scene& s) { glimmer::BuildGameScene(s, {1}); });
    std::vector<std::pair<JumpState, JumpState>> changes;
    player().whenJumpStateChange = player().whenJumpStateChange.Added(
        [&](JumpState from, JumpState to) { changes.emplace_back(from, to); });
    driver().StepUntil([&] { return player().self_state == Player::PlayerState::idle; }, 240);
    ASSERT_EQ(player().self_state, Player::PlayerState::idle);
    StepFrames(30);
    for (auto [from, to] : changes) {
        EXPECT_FALSE(from == JumpState::fall && to == JumpState::idle);
        EXPECT_FALSE(from == JumpState::idle && to == JumpState::jumping);
    }
}

TEST_F(PlayerWaterTest, JumpingOffPushesTheWaterUp) {
    LaunchDry();
    ListenFor(JumpState::idle, JumpState::jumping);
    Press(engine::Key::Space);
    driver().StepUntil([&] { return !change.empty(); }, 20);
    ExpectSplashOf(0.03f);
}

TEST_F(PlayerWaterTest, LandingPushesTheWaterDown) {
    LaunchDry();
    ListenFor(JumpState::fall, JumpState::idle);
    Press(engine::Key::Space);
    StepFrames(3);
    Release(engine::Key::Space);
    driver().StepUntil([&] { return !change.empty(); }, 200);
    ExpectSplashOf(-0.03f);
}

TEST_F(PlayerWaterTest, ThePushAheadGoesWhereHeWillBeTwoStepsOn) {
    LaunchDry();
    player().transform().set_position({0, -6.5f, 0});
    player().speed_now = {2.5f, 0, 0};  // 0.1 units in two steps: two points on
    std::vector<float> before;
    for (int i = 0; i < water->length; ++i) before.push_back(water->HeightAt(i));
    player().JumpWater(0.03f);
    const int k = PointAt(0);
    auto moved = [&](int i) { return water->HeightAt(i) - before[static_cast<size_t>(i)]; };
    EXPECT_NEAR(moved(k), 0.03f, 1e-6);
    EXPECT_NEAR(moved(k + 2), 0.09f, 1e-6);
    EXPECT_NEAR(moved(k + 1), 0.5f * 0.03f + 0.5f * 0.09f, 1e-6);
    EXPECT_NEAR(moved(k + 3), -0.03f + 0.5f * 0.09f, 1e-6);
    EXPECT_NEAR(moved(k - 3), -0.03f, 1e-6);
    EXPECT_NEAR(moved(k + 5), -0.09f, 1e-6);
}

TEST_F(PlayerWaterTest, NothingIsPushedAwayFromWater) {
    LaunchDry();
    std::vector<float> before;
    for (int i = 0; i < water->length; ++i) before.push_back(water->HeightAt(i));
    for (float y : {-4.5f, 3.5f}) {  // in the air above the floor's water
        player().transform().set_position({0, y, 0});
        ASSERT_EQ(WaterMgr::Instance()->GetPosWater(player().transform().position()), nullptr);
        player().JumpWater(0.03f);
        player().JumpWater(-0.03f);
    }
    for (int i = 0; i < water->length; ++i) {
        ASSERT_EQ(water->HeightAt(i), before[static_cast<size_t>(i)]) << i;
    }
}

}  // namespace
