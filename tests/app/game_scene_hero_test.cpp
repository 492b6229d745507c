// The hero as the scene places him: drawn smoothly between physics steps at any frame rate,
// his memory lights too, and standing on the floor at every spawn.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/point_light.h"
#include "engine/scene/game_object.h"
#include "support/game_scene_fixture.h"

namespace {

using glimmer::Player;

// The drawn position can differ from position(), which the spawn test below reads for the place
// itself.
float DrawnX(const engine::GameObject& o) {
    return o.transform().drawnPosition().x;
}

class HeroFrameRateTest : public testing_support::GameSceneTest,
                          public testing::WithParamInterface<double> {
  protected:
    // The frame time is in seconds: 144 frames a second gives about 0.0069. It is set before any
    // test body launches the scene.
    HeroFrameRateTest() {
        UseFrameTime(1 / GetParam());
        WriteLevel(1, testing_support::FlatLevel());
    }
};

TEST_P(HeroFrameRateTest, AWalkAtFullSpeedMovesOnEveryFrame) {
    Launch(1);
    Press(engine::Key::Right);
    // Waits for the exact speed limit, so the frames measured below hold steady walking and no
    // run-up.
    driver().StepUntil([&] { return player().speed_now.x == player().speed_limit_r.x; }, 240);
    const engine::GameObject& hero = player().gameObject();
    const engine::GameObject& lightObject = player().pointLight->gameObject();
    float last = DrawnX(hero);
    for (int frame = 0; frame < GetParam(); ++frame) {  // a second of walking
        StepFrame();
        // Strictly greater, because a frame that falls between two physics steps must still move
        // the picture. Drawing only the last step's place would repeat an x and fail.
        EXPECT_GT(DrawnX(hero), last) << GetParam() << " fps, frame " << frame;
        EXPECT_EQ(DrawnX(lightObject), DrawnX(hero)) << "his light goes with his picture";
        last = DrawnX(hero);
    }
}

// Test names may hold only letters, digits and underscores. The rate is a double, and
// to_string(30.0) would give "30.000000" with a dot, so the cast comes first and gives "30fps".
INSTANTIATE_TEST_SUITE_P(Rates, HeroFrameRateTest, testing::Values(30.0, 60.0, 144.0),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param)) + "fps";
                         });

class HeroSceneTest : public testing_support::GameSceneTest {
  protected:
    HeroSceneTest() { WriteLevel(1, testing_support::FlatLevel({10})); }
};

TEST_F(HeroSceneTest, AMemoryLightStartsAtTheSpawnAndWalksOnEveryFrame) {
    Launch(1);
    Press(engine::Key::Right);
    // Walking right brings him to his death on this level. The key is then released, so the next
    // life does not start out walking and its x can be compared with the spawn.
    driver().StepUntil([&] { return player().self_state == Player::PlayerState::die; }, 600);
    Release(engine::Key::Right);
    ASSERT_TRUE(driver().StepUntil([&] { return lights().lightCount() == 1; }, 120));
    // Handed over and moved back to the spawn in this frame: drawn there, not on the way.
    const engine::GameObject& light = lights().LightAt(0)->gameObject();
    EXPECT_EQ(DrawnX(light), player().originPos.x);
    EXPECT_EQ(DrawnX(player().gameObject()), player().originPos.x);
    StepFrames(20);  // up to its full speed
    float last = DrawnX(light);
    for (int frame = 0; frame < 40; ++frame) {
        StepFrame();
        EXPECT_GT(DrawnX(light), last) << "frame " << frame;
        last = DrawnX(light);
    }
}

// The two lives cover both ways to arrive: life 0 through Launch, life 1 through a death and the
// return from it.
TEST_F(HeroSceneTest, HeStandsOnTheFloorAtEverySpawn) {
    int falls = 0;
    for (int life = 0; life < 2; ++life) {
        if (life == 0) {
            Launch(1);
            // Added returns the extended handler, so the result is assigned back and earlier
            // listeners are kept. The player exists only after Launch, so a fall during Launch
            // itself is not counted; the height checks below cover where he ends up.
            player().whenJumpStateChange = player().whenJumpStateChange.Added(
                [&](Player::JumpState from, Player::JumpState to) {
                    // Entering and leaving a fall both count, so one drop with its landing adds 2.
                    if (from == Player::JumpState::fall || to == Player::JumpState::fall) ++falls;
                });
        } else {
            player().DieOnce();
            driver().StepUntil([&] { return player().self_state == Player::PlayerState::idle; },
                               240);
        }
        // The walk row's floor is at y -7; the spawn cell's centre at -6.5.
        engine::Vector3 p = player().transform().position();
        EXPECT_FLOAT_EQ(p.y, -6.5f) << "life " << life;
        // The underside of his collider must touch the floor. With his centre at -6.5, the offset
        // less self_box_v has to come to -0.5.
        EXPECT_FLOAT_EQ(p.y + player().self_collider->offset.y - player().self_box_v, -7)
            << "life " << life;
        StepFrames(30);
        // Compared exactly: even a tiny settling onto the floor during the 30 frames would show.
        EXPECT_EQ(player().transform().position(), p) << "life " << life;
        EXPECT_EQ(falls, 0) << "no drop, no landing, life " << life;
    }
}

}  // namespace
