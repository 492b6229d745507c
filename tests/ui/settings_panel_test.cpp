// The settings panel as the scene builds it: every control moved by a player writes its own
// field of the save record, and the file on disk says so.
#include <gtest/gtest.h>

#include <string>

#include "core/save_data.h"
#include "engine/ui/ui.h"
#include "interface_fixture.h"

namespace {

class SettingsPanelTest : public testing_support::InterfaceTest {
  protected:
    void OpenSettings() {
        OpenMenu();
        TapButton("SettingsButton");
        StepFrames(70);
        ASSERT_TRUE(Shown("panel_set"));
    }
    engine::ui::EventSystem& dispatcher() {
        return *Object("EventSystem").GetComponent<engine::ui::EventSystem>();
    }
    // Focuses a row's slider and steps it right.
    void StepRight(const std::string& row, int steps) {
        dispatcher().SetSelected(
            Object(row).FindChild("Slider")->GetComponent<engine::ui::Slider>());
        for (int i = 0; i < steps; ++i) Tap(engine::Key::Right);
    }
    static glimmer::SaveDataPart Stored() {
        glimmer::SaveData::ForgetForTesting();
        return glimmer::SaveData::Data();
    }
};

TEST_F(SettingsPanelTest, EveryControlWritesItsOwnFieldAndSavesIt) {
    OpenSettings();
    const glimmer::SaveDataPart before = glimmer::SaveData::Data();
    StepRight("主角光芒", 2);
    StepRight("回忆数量", 3);
    StepRight("回忆光芒", 1);
    StepRight("誓言速度", 4);
    for (const char* row : {"尖刺会伤人", "可以跳过誓言", "回忆之光随机变色"}) TapButton(row);
    // The volumes start full; a step left is a change too.
    for (const char* row : {"音乐音量", "音效音量"}) {
        dispatcher().SetSelected(
            Object(row).FindChild("Slider")->GetComponent<engine::ui::Slider>());
        Tap(engine::Key::Left);
    }

    const glimmer::SaveDataPart after = Stored();
    // A free slider steps a twentieth of its range; a whole one, one.
    EXPECT_FLOAT_EQ(after.playerLightSize, before.playerLightSize + 2 * 1.5f / 20);
    EXPECT_EQ(after.rememerCount, before.rememerCount + 3);
    EXPECT_FLOAT_EQ(after.remererLightSize, before.remererLightSize + 1.5f / 20);
    EXPECT_FLOAT_EQ(after.pledgeSpeed, before.pledgeSpeed + 4 * 2.5f / 20);
    EXPECT_EQ(after.hadHurt, !before.hadHurt);
    EXPECT_EQ(after.jumpPledge, !before.jumpPledge);
    EXPECT_EQ(after.remererLightRandColor, !before.remererLightRandColor);
    EXPECT_FLOAT_EQ(after.bgmVolume, before.bgmVolume - 1.0f / 20);
    EXPECT_FLOAT_EQ(after.audVolume, before.audVolume - 1.0f / 20);
    EXPECT_EQ(after.levelIndex, before.levelIndex);
    EXPECT_EQ(after.hadChooseLevel, before.hadChooseLevel);
}

// The reset buttons put their settings back in the record and on the panel at once.
TEST_F(SettingsPanelTest, TheResetButtonsShowWhatTheyPutBack) {
    OpenSettings();
    StepRight("回忆数量", 3);
    StepRight("誓言速度", 2);
    TapButton("尖刺会伤人");
    TapButton("回忆之光随机变色");
    auto slider = [&](const char* row) {
        return Object(row).FindChild("Slider")->GetComponent<engine::ui::Slider>()->value();
    };
    auto toggle = [&](const char* row) {
        return Object(row).GetComponent<engine::ui::Toggle>()->isOn();
    };
    const glimmer::SaveDataPart fresh;
    ASSERT_NE(slider("回忆数量"), fresh.rememerCount);
    TapButton("ResetHelp");
    EXPECT_EQ(Stored().rememerCount, fresh.rememerCount);
    EXPECT_EQ(slider("回忆数量"), fresh.rememerCount);
    EXPECT_FLOAT_EQ(slider("誓言速度"), fresh.pledgeSpeed);
    EXPECT_EQ(toggle("尖刺会伤人"), fresh.hadHurt);
    EXPECT_NE(toggle("回忆之光随机变色"), fresh.remererLightRandColor);  // not a help setting
    TapButton("ResetFunny");
    EXPECT_EQ(Stored().remererLightRandColor, fresh.remererLightRandColor);
    EXPECT_EQ(toggle("回忆之光随机变色"), fresh.remererLightRandColor);
}

}  // namespace
