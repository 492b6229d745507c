// Until the menus and the interlude exist, the flow goes from level to level on its own.
#include <gtest/gtest.h>

#include "core/save_data.h"
#include "level/level_map.h"
#include "support/game_scene_fixture.h"
#include "support/log_capture.h"

using glimmer::Player;

namespace {

// Only levels 1 and 2 are written, which makes 3 the first number with no level behind it. The
// files must exist before Launch, hence the constructor.
class FlowStandInsTest : public testing_support::GameSceneTest {
protected:
    FlowStandInsTest() {
        WriteLevel(1, testing_support::FlatLevel());
        WriteLevel(2, testing_support::FlatLevel({10}));
    }
    // Gives an empty name while no level object is set, so it can be polled during a change of
    // level.
    std::string CurrentLevel() {
        auto* map = FindEvenInactive("Level")->GetComponent<glimmer::LevelMap>();
        return map->curLevelGo ? map->curLevelGo->name() : "";
    }
};

TEST_F(FlowStandInsTest, FinishingALevelStartsTheNextOne) {
    Launch(1);
    EXPECT_EQ(CurrentLevel(), "Level 1(Clone)");
    Press(engine::Key::Right);
    // The result is not checked here: if the steps run out, the next line fails and prints the
    // level that was reached.
    driver().StepUntil([&] { return CurrentLevel() == "Level 2(Clone)"; }, 900);
    EXPECT_EQ(CurrentLevel(), "Level 2(Clone)");
    EXPECT_EQ(glimmer::SaveData::Data().levelIndex, 2);
    Release(engine::Key::Right);
    EXPECT_TRUE(driver().StepUntil([&] { return player().self_state == Player::PlayerState::idle; }, 120));
}

TEST_F(FlowStandInsTest, PastTheLastMadeLevelTheLoopBeginsAgain) {
    // Set before Launch, which is given 0, so the level comes from the save and not from the
    // caller.
    glimmer::SaveData::Data().levelIndex = 3;  // saved by a game that finished level 2
    testing_support::LogCapture log;
    Launch(0);
    EXPECT_TRUE(log.Contains("level 3 is not made yet; the loop begins again at level 1"));
    EXPECT_EQ(CurrentLevel(), "Level 1(Clone)");
    EXPECT_EQ(glimmer::SaveData::Data().levelIndex, 1);
    EXPECT_EQ(player().self_state, Player::PlayerState::idle);
}

}  // namespace
