// The hero as the scene places him: standing on the floor at every spawn.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "support/game_scene_fixture.h"

namespace {

using glimmer::Player;

class HeroSceneTest : public testing_support::GameSceneTest {
  protected:
    HeroSceneTest() { WriteLevel(1, testing_support::FlatLevel({10})); }
};

TEST_F(HeroSceneTest, HeStandsOnTheFloorAtEverySpawn) {
    int falls = 0;
    for (int life = 0; life < 2; ++life) {
        if (life == 0) {
            Launch(1);
            player().whenJumpStateChange.push_back(
                [&](Player::JumpState from, Player::JumpState to) {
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
        EXPECT_FLOAT_EQ(p.y + player().self_collider->offset.y - player().self_box_v, -7)
            << "life " << life;
        StepFrames(30);
        EXPECT_EQ(player().transform().position(), p) << "life " << life;
        EXPECT_EQ(falls, 0) << "no drop, no landing, life " << life;
    }
}

}  // namespace
