// A level that cannot be loaded is told on the screen and never counts as reached: the room
// stays hidden, the hero never arrives and the saved level stays where it was.
#include "app/level_notice.h"

#include <gtest/gtest.h>

#include "core/generic_msg.h"
#include "core/save_data.h"
#include "engine/ui/text.h"
#include "support/game_scene_fixture.h"
#include "support/log_capture.h"

namespace {

constexpr const char* kArrival = "Find you,save you,i promise";

class LevelNoticeTest : public testing_support::GameSceneTest {
  protected:
    engine::GameObject& line() { return *FindEvenInactive("LevelNotice")->FindChild("Text"); }
    // What the screen says; "(hidden)" while the line is not drawn.
    std::string Shown() {
        return line().activeInHierarchy() ? line().GetComponent<engine::ui::Text>()->text()
                                          : "(hidden)";
    }
    testing_support::LogCapture log;
};

TEST_F(LevelNoticeTest, ADamagedLevelIsToldOnTheScreenAndNeverWon) {
    WriteLevel(1, "#" + std::string(30, '.') + "#\n");  // one row of eighteen
    glimmer::SaveData::Data().levelIndex = 1;
    ASSERT_TRUE(glimmer::SaveData::Save());
    ContinueFromMenu();
    StepFrames(300);
    EXPECT_TRUE(log.Contains("Levels/1.txt:2: the grid has 1 rows, a level has 18"));
    EXPECT_FALSE(log.Contains(kArrival));
    EXPECT_EQ(Shown(), "第 1 关的关卡文件已损坏，无法载入。\n你的进度没有改变。");
    EXPECT_FALSE(FindEvenInactive("Level")->activeSelf());
    EXPECT_EQ(glimmer::SaveData::Data().levelIndex, 1);
    glimmer::SaveData::ForgetForTesting();
    EXPECT_EQ(glimmer::SaveData::Data().levelIndex, 1);  // and on disk
}

TEST_F(LevelNoticeTest, TheNoticeGoesWhenALevelLoadsOrTheMenuComes) {
    WriteLevel(2, testing_support::FlatLevel());
    Launch(2);
    EXPECT_EQ(Shown(), "(hidden)");            // nothing to say while levels load
    glimmer::SaveData::Data().levelIndex = 1;  // no level 1 here
    PassInterlude();
    ASSERT_NE(Shown(), "(hidden)");
    glimmer::SaveData::Data().levelIndex = 2;
    PassInterlude();
    EXPECT_EQ(Shown(), "(hidden)");
    EXPECT_TRUE(FindEvenInactive("Level")->activeSelf());

    glimmer::SaveData::Data().levelIndex = 1;
    PassInterlude();
    ASSERT_NE(Shown(), "(hidden)");
    glimmer::GenericMsg<>::Trigger(glimmer::GenericSign::backMenu);
    EXPECT_EQ(Shown(), "(hidden)");
}

}  // namespace
