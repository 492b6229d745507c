// Every level's kept solution, replayed through the whole game: the hero must reach the
// beloved, and without dying.
#include <gtest/gtest.h>

#include <string>

#include "app/game_scene.h"
#include "engine/assets/resources.h"
#include "engine/input/input_script.h"
#include "hero/player.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/temp_save_folder.h"

namespace {

class LevelSolutionTest : public testing::TestWithParam<int> {};

TEST_P(LevelSolutionTest, ReachesTheBelovedWithoutDying) {
    int level = GetParam();
    testing_support::TempSaveFolder saveFolder;
    engine::Resources::SetOverride(std::string(GLIMMER_BUILD_DIR) + "/assets");
    engine::InputScript script;
    std::string error;
    std::string path = std::string(GLIMMER_SOURCE_DIR) + "/tests/levels/solutions/" +
                       std::to_string(level) + ".txt";
    ASSERT_TRUE(engine::LoadInputScript(path, script, error)) << error;

    testing_support::LogCapture log;
    int deaths = 0;
    {
        engine::HeadlessDriver driver;
        driver.engine().input().SetScreenSize(1280, 720);
        driver.engine().input().PlayScript(std::move(script));
        driver.engine().LoadSceneNow([level](engine::Scene& s) { glimmer::BuildGameScene(s, {level}); });
        auto* player = driver.scene().FindEvenInactive("Player")->GetComponent<glimmer::Player>();
        auto state = player->self_state;
        for (int frame = 0; frame < 1800 && !log.Contains("Find you,save you,i promise"); ++frame) {
            driver.StepFrame();
            if (player->self_state == glimmer::Player::PlayerState::die && state != player->self_state) ++deaths;
            state = player->self_state;
        }
    }
    engine::Resources::SetOverride({});
    EXPECT_TRUE(log.Contains("Find you,save you,i promise")) << "level " << level;
    EXPECT_EQ(deaths, 0) << "level " << level;
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
}

INSTANTIATE_TEST_SUITE_P(FirstTen, LevelSolutionTest, testing::Range(1, 11));

}  // namespace
