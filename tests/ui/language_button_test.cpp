// The language control of the settings: a press speaks the other language at once, on the
// panel that shows and on those that do not, and keeps the choice for the next runs.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/language.h"
#include "interface_fixture.h"
#include "support/file_text.h"
#include "support/spoken_language.h"
#include "ui/apply_sd.h"

namespace {

using glimmer::Language;

class LanguageButtonTest : public testing_support::InterfaceTest {
  protected:
    std::string Label(const std::string& object) {
        return Object(object).GetComponentInChildren<engine::ui::Text>()->text();
    }
    testing_support::SpokenLanguage chinese{Language::Chinese};
};

TEST_F(LanguageButtonTest, APressSpeaksTheOtherLanguageAtOnceAndKeepsIt) {
    OpenMenu();
    TapButton("SettingsButton");
    StepFrames(70);
    ASSERT_TRUE(Shown("LanguageButton"));
    EXPECT_EQ(Label("LanguageButton"), glimmer::ApplyLanguage_Button::Label(Language::Chinese));
    EXPECT_EQ(Label("音乐音量"), "音乐音量");
    EXPECT_EQ(Label("StartButton"), "开始游戏");

    TapButton("LanguageButton");
    EXPECT_EQ(glimmer::Languages::Current(), Language::English);
    EXPECT_EQ(testing_support::ReadText(saveFolder.path() + "/language"), "en\n");
    // Shown and hidden alike, in the frame of the press.
    EXPECT_EQ(Label("LanguageButton"), glimmer::ApplyLanguage_Button::Label(Language::English));
    EXPECT_EQ(Label("音乐音量"), "Music");
    EXPECT_EQ(Label("Back"), "Back");
    EXPECT_EQ(Label("StartButton"), "Begin");
    EXPECT_EQ(Label("SettingsButton"), "Settings");
    EXPECT_EQ(Label("QuitButton"), "Quit");
    EXPECT_EQ(ui().levelwords[0].substr(0, 3), "No!");

    // Back at the menu it reads English, and a second press brings the Chinese back.
    Tap(engine::Key::Escape, 70);
    ASSERT_TRUE(Shown("panel_start"));
    EXPECT_EQ(Label("StartButton"), "Begin");
    TapButton("SettingsButton");
    StepFrames(70);
    TapButton("LanguageButton");
    EXPECT_EQ(glimmer::Languages::Current(), Language::Chinese);
    EXPECT_EQ(testing_support::ReadText(saveFolder.path() + "/language"), "zh\n");
    EXPECT_EQ(Label("音乐音量"), "音乐音量");
    EXPECT_EQ(Label("StartButton"), "开始游戏");
    EXPECT_EQ(ui().levelwords[0].substr(0, 3), "不");
}

TEST_F(LanguageButtonTest, ItsLabelNamesBothLanguagesTheChosenOneLit) {
    const std::string zh = glimmer::ApplyLanguage_Button::Label(Language::Chinese);
    const std::string en = glimmer::ApplyLanguage_Button::Label(Language::English);
    EXPECT_EQ(zh, "<color=#FFD194>中文</color>  /  <color=#9297AD>English</color>");
    EXPECT_EQ(en, "<color=#9297AD>中文</color>  /  <color=#FFD194>English</color>");
}

// The chooser's titles follow the language the next time it opens, and its hint at once.
TEST_F(LanguageButtonTest, TheChoosersWordsFollowTheLanguage) {
    WriteLevel(3, testing_support::FlatLevel());
    std::ofstream(assets.File("Levels/4.txt")) << "title: 雨夜\ntitle.en: Rainy Night\n"
                                               << testing_support::FlatLevel();
    glimmer::SaveData::Data().hadChooseLevel = true;
    ASSERT_TRUE(glimmer::SaveData::Save());
    OpenMenu();
    TapButton("ChooseButton");
    StepFrames(70);
    auto name = [this](int level) {
        return ui()
            .levelsBtns()[static_cast<size_t>(level - 1)]
            ->FindChild("LevelName")
            ->GetComponent<engine::ui::Text>()
            ->text();
    };
    EXPECT_EQ(name(4), "雨夜");
    glimmer::Languages::Set(Language::English);
    EXPECT_EQ(name(4), "Rainy Night");
    EXPECT_EQ(name(3), "");  // a level without English words shows none, never the Chinese
    EXPECT_EQ(Object("panel_choose").FindChild("Hint")->GetComponent<engine::ui::Text>()->text(),
              "Slide along the light; tap a number to begin");
}

}  // namespace
