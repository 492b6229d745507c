// A text map in the game scene: the hero wakes where the map put him, dies on its spikes and
// wakes there again, and reaching the beloved builds the same map again from the same pieces
// without touching the saved progress.
#include "app/map_play.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/save_data.h"
#include "level/ground.h"
#include "support/game_scene_fixture.h"
#include "support/log_capture.h"

namespace {

using State = glimmer::Player::PlayerState;

// A floor along the bottom row; the hero at column 3; the beloved at column 6.
std::string SmallRoom(const std::string& extra = "") {
    std::string text = "Play|(-12.5,-7.5,0)|(0,0,0)|(1,1,1)\nYou |(-9.5,-7.5,0)|(0,0,0)|(1,1,1)\n";
    for (int c = 0; c < 32; ++c)
        text += "Box|(" + std::to_string(c - 15.5) + ",-8.5,0)|0,0,0|1,1,1\n";
    return text + extra;
}

class MapPlayTest : public testing_support::GameSceneTest {
  protected:
    void LaunchMap(const std::string& text) {
        std::ofstream(assets.File("map/1.txt")) << text;
        engine().LoadSceneNow([](engine::Scene& s) { glimmer::BuildGameScene(s, {.map = 1}); });
        ASSERT_TRUE(driver().StepUntil([&] { return player().self_state == State::idle; }, 240));
    }
    glimmer::Ground& ground() {
        return *FindEvenInactive("Ground")->GetComponent<glimmer::Ground>();
    }
    engine::Vector3 heroAt() { return player().transform().position(); }
};

TEST_F(MapPlayTest, TheHeroWakesWhereTheMapPutHimInAShownRoom) {
    LaunchMap(SmallRoom());
    EXPECT_TRUE(FindEvenInactive("Level")->activeSelf());
    EXPECT_NEAR(heroAt().x, -12.5f, 1e-4f);
    EXPECT_NEAR(heroAt().y, -7.5f, 1e-4f);
    EXPECT_TRUE(youObject().activeSelf());
    EXPECT_EQ(youObject().transform().position(), engine::Vector3(-9.5f, -7.5f, 0));
    StepFrames(30);  // standing on the map's stone, he does not fall
    EXPECT_NEAR(heroAt().y, -7.5f, 1e-4f);
}

TEST_F(MapPlayTest, ReachingTheBelovedBuildsTheMapAgainAndSavesNothing) {
    const int savedLevel = glimmer::SaveData::Data().levelIndex;
    LaunchMap(SmallRoom());
    const size_t pieces = ground().gameObject().childCount();
    testing_support::LogCapture log;
    Press(engine::Key::Right);
    ASSERT_TRUE(
        driver().StepUntil([&] { return log.Contains("Find you,save you,i promise"); }, 300));
    Release(engine::Key::Right);
    ASSERT_TRUE(driver().StepUntil([&] { return player().self_state == State::idle; }, 240));
    EXPECT_NEAR(heroAt().x, -12.5f, 1e-4f);  // back at the start
    EXPECT_TRUE(youObject().activeSelf());
    EXPECT_EQ(ground().gameObject().childCount(), pieces);  // the same pieces, reused
    EXPECT_EQ(ground().hadCreat.size(), 32u);
    EXPECT_EQ(glimmer::SaveData::Data().levelIndex, savedLevel);
}

TEST_F(MapPlayTest, HisSpikesKillHimAndHeWakesWhereTheMapPutHim) {
    LaunchMap(SmallRoom("Spike|(-11.5,-7.5,0)|(0,0,0)|(1,1,1)\n"));
    Press(engine::Key::Right);
    ASSERT_TRUE(driver().StepUntil([&] { return player().self_state == State::die; }, 120));
    Release(engine::Key::Right);
    ASSERT_TRUE(driver().StepUntil([&] { return player().self_state == State::idle; }, 240));
    EXPECT_NEAR(heroAt().x, -12.5f, 1e-4f);
    EXPECT_NEAR(heroAt().y, -7.5f, 1e-4f);
}

}  // namespace
