// The flow from level to level: each level after the first through its interlude.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "core/save_data.h"
#include "core/save_data_codec.h"
#include "engine/ui/text.h"
#include "level/level_map.h"
#include "support/game_scene_fixture.h"
#include "support/log_capture.h"

using glimmer::Player;

namespace {

class FlowTest : public testing_support::GameSceneTest {
  protected:
    FlowTest() {
        WriteLevel(1, testing_support::FlatLevel());
        WriteLevel(2, testing_support::FlatLevel({10}));
    }
    // The line on the screen, empty while it is hidden.
    std::string NoticeText() {
        engine::GameObject* line = FindEvenInactive("LevelNotice")->FindChild("Text");
        return line->activeInHierarchy() ? line->GetComponent<engine::ui::Text>()->text() : "";
    }
    std::string CurrentLevel() {
        auto* map = FindEvenInactive("Level")->GetComponent<glimmer::LevelMap>();
        return map->curLevelGo ? map->curLevelGo->name() : "";
    }
};

TEST_F(FlowTest, FinishingALevelStartsTheNextOne) {
    Launch(1);
    EXPECT_EQ(CurrentLevel(), "Level 1(Clone)");
    Press(engine::Key::Right);
    ASSERT_TRUE(HoldThroughInterlude());
    driver().StepUntil([&] { return CurrentLevel() == "Level 2(Clone)"; }, 60);
    EXPECT_EQ(CurrentLevel(), "Level 2(Clone)");
    EXPECT_EQ(glimmer::SaveData::Data().levelIndex, 2);
    Release(engine::Key::Right);
    EXPECT_TRUE(
        driver().StepUntil([&] { return player().self_state == Player::PlayerState::idle; }, 120));
}

// The file's level, read without touching the record in memory.
int FileLevel() {
    std::ifstream in(glimmer::SaveData::Path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return glimmer::DecodeSaveData(bytes).record.value_or(glimmer::SaveDataPart{}).levelIndex;
}

// On disk, as the next run would find it.
int StoredLevel() {
    glimmer::SaveData::ForgetForTesting();
    return glimmer::SaveData::Data().levelIndex;
}

TEST_F(FlowTest, ALevelGivenAtStartIsSavedAndTheMenuContinuesTheSavedOne) {
    struct Case {
        int saved, given, played;
    };
    // A given level is chosen even below the saved one; without one, the start menu's button
    // continues the saved level as saved.
    for (const Case& c : {Case{2, 0, 2}, Case{2, 1, 1}, Case{1, 2, 2}}) {
        glimmer::SaveData::Data().levelIndex = c.saved;
        ASSERT_TRUE(glimmer::SaveData::Save());
        if (c.given) {
            Launch(c.given);
        } else {
            ContinueFromMenu();
        }
        EXPECT_EQ(CurrentLevel(), "Level " + std::to_string(c.played) + "(Clone)")
            << c.saved << " " << c.given;
        EXPECT_EQ(StoredLevel(), c.played) << c.saved << " " << c.given;
    }
}

// The kept solutions start a level with --level N: when N turns out damaged, the level the
// player had saved stays, on disk and for the menu's continue.
TEST_F(FlowTest, ADamagedLevelGivenAtStartLeavesTheSavedLevel) {
    WriteLevel(7, testing_support::FlatLevel());
    WriteLevel(3, "#" + std::string(30, '.') + "#\n");  // one row of eighteen
    glimmer::SaveData::Data().levelIndex = 7;
    ASSERT_TRUE(glimmer::SaveData::Save());
    Launch(3);
    EXPECT_EQ(NoticeText(), "第 3 关的关卡文件已损坏，无法载入。\n你的进度没有改变。");
    EXPECT_EQ(glimmer::SaveData::Data().levelIndex, 7);
    EXPECT_EQ(FileLevel(), 7);  // as a run ended here leaves it
    glimmer::GenericMsg<>::Trigger(glimmer::GenericSign::backMenu);
    glimmer::SaveData::Data().bgmVolume = 0.5f;  // any later save keeps it too
    ASSERT_TRUE(glimmer::SaveData::Save());
    EXPECT_EQ(StoredLevel(), 7);
}

TEST_F(FlowTest, ASavedLevelNotMadeYetIsSaidAndKept) {
    testing_support::LogCapture log;
    glimmer::SaveData::Data().levelIndex = 11;  // saved by a game with more levels than these
    ASSERT_TRUE(glimmer::SaveData::Save());
    ContinueFromMenu();
    StepFrames(120);
    EXPECT_TRUE(log.Contains("level 11: no resource Levels/11"));
    EXPECT_EQ(CurrentLevel(), "");
    EXPECT_FALSE(FindEvenInactive("Level")->activeSelf());
    EXPECT_EQ(NoticeText(), "第 11 关还没有做好，敬请期待。\n你的进度保留在这一关。");
    EXPECT_EQ(StoredLevel(), 11);
}

TEST_F(FlowTest, FinishingTheLastLevelMadeKeepsTheNextOneSaved) {
    testing_support::LogCapture log;
    WriteLevel(2, testing_support::FlatLevel());  // no trap on the way
    Launch(2);
    Press(engine::Key::Right);
    ASSERT_TRUE(HoldThroughInterlude());
    driver().StepUntil([&] { return log.Contains("level 3: no resource Levels/3"); }, 60);
    Release(engine::Key::Right);
    StepFrames(120);
    EXPECT_EQ(StoredLevel(), 3);
    EXPECT_FALSE(FindEvenInactive("Level")->activeSelf());
    EXPECT_EQ(NoticeText(), "第 3 关还没有做好，敬请期待。\n你的进度保留在这一关。");
}

}  // namespace
