// Every screen of the game walked in each language over the game's own assets: every text
// that shows stays inside its box, and in English no Chinese is left anywhere but in the
// language control, which names Chinese in its own words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_scene.h"
#include "app/level_notice.h"
#include "app/save_notice.h"
#include "core/save_data.h"
#include "engine/assets/resources.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "level/level_catalog.h"
#include "support/engine_fixture.h"
#include "support/spoken_language.h"
#include "support/temp_save_folder.h"
#include "ui/ingame_widgets.h"
#include "ui/level_title_caption.h"
#include "ui/ui_into_level.h"
#include "ui/ui_manager.h"

namespace {

using glimmer::Language;

// Ink may reach this far past a box (a glyph's side bearing), in canvas units.
constexpr float kTolerance = 1;

bool Under(const engine::GameObject& o, const std::string& name) {
    for (const engine::GameObject* at = &o; at; at = at->parent()) {
        if (at->name() == name) return true;
    }
    return false;
}

class EveryScreenTest : public testing_support::EngineTest,
                        public testing::WithParamInterface<Language> {
  protected:
    EveryScreenTest() : speaking_(GetParam()) {
        engine::Resources::SetOverride(std::string(GLIMMER_BUILD_DIR) + "/assets");
        engine().input().SetScreenSize(1920, 1080);
    }
    ~EveryScreenTest() override {
        ShutDownEngine();
        engine::Resources::SetOverride({});
    }

    // The start menu after its fade in, or a level a few frames after it begins.
    void Open(int level = 0) {
        engine().LoadSceneNow([level](engine::Scene& s) { glimmer::BuildGameScene(s, {level}); });
        StepFrames(level ? 10 : 130);
    }
    engine::GameObject& Object(const std::string& name) { return *scene().FindEvenInactive(name); }
    void TapButton(const std::string& name) {
        const engine::ui::UiFrame f = engine::ui::UiFrame::Of(Object(name));
        const engine::Vector2 c =
            f.ToCanvas({f.rect.x + f.rect.width / 2, f.rect.y + f.rect.height / 2});
        TapPointer({engine::PointerId::kScriptDevice, 3}, {c.x, 1080 - c.y});
    }
    glimmer::UIManager& ui() { return *Object("UI").GetComponent<glimmer::UIManager>(); }

    // What is wrong with the texts that show now, one line each, under the screen's name.
    void Check(const std::string& screen) {
        std::vector<engine::ui::Text*> texts;
        for (size_t r = 0; r < scene().rootCount(); ++r) {
            scene().GetRoot(r).GetComponentsInChildren(texts);
        }
        for (engine::ui::Text* text : texts) {
            if (!text->gameObject().activeInHierarchy() || text->text().empty()) continue;
            CheckText(screen, *text);
        }
    }
    void CheckText(const std::string& screen, engine::ui::Text& text) {
        const engine::GameObject& o = text.gameObject();
        const std::string where = screen + ", " + (o.parent() ? o.parent()->name() + "/" : "") +
                                  o.name() + ": \"" + text.text() + "\"";
        ++checked;
        if (GetParam() == Language::English && glimmer::HasChineseCharacter(text.text()) &&
            !Under(o, "LanguageButton")) {
            problems.push_back(where + " is in Chinese");
        }
        const engine::ui::UiFrame frame = engine::ui::UiFrame::Of(o);
        const engine::ui::TextLayout& layout = text.layout();
        for (const engine::ui::UIVertex& v : layout.vertices) {
            const engine::Vector3& p = v.position;
            if (p.x < -kTolerance || p.y < -kTolerance || p.x > frame.rect.width + kTolerance ||
                p.y > frame.rect.height + kTolerance) {
                problems.push_back(where + " runs out of its " +
                                   std::to_string(static_cast<int>(frame.rect.width)) + " x " +
                                   std::to_string(static_cast<int>(frame.rect.height)) + " box");
                return;
            }
        }
    }
    // Shows each of the words in a text, checking it each time.
    void CheckEach(const std::string& screen, engine::ui::Text& text,
                   const std::vector<std::string>& words) {
        for (const std::string& w : words) {
            text.set_text(w);
            CheckText(screen, text);
        }
    }
    std::string Report() const {
        std::string all;
        for (const std::string& p : problems) all += p + "\n";
        return all;
    }

    testing_support::TempSaveFolder saveFolder;
    std::vector<std::string> problems;
    int checked = 0;

  private:
    testing_support::SpokenLanguage speaking_;
};

TEST_P(EveryScreenTest, TheMenusSettingsAndChooser) {
    Open();
    Check("the start menu of a new game");
    glimmer::SaveData::Data().hadChooseLevel = true;
    glimmer::SaveData::Data().levelIndex = 5;
    ASSERT_TRUE(glimmer::SaveData::Save());
    Open();
    ASSERT_TRUE(Object("ChooseButton").activeInHierarchy());
    Check("the start menu of a game under way");

    TapButton("SettingsButton");
    StepFrames(70);
    ASSERT_TRUE(Object("panel_set").activeInHierarchy());
    Check("the settings");
    Tap(engine::Key::Escape, 70);

    TapButton("ChooseButton");
    StepFrames(70);
    ASSERT_TRUE(Object("panel_choose").activeInHierarchy());
    // Every level's button, each in turn, wherever the row has slid.
    const auto& buttons = ui().levelsBtns();
    ASSERT_EQ(buttons.size(), static_cast<size_t>(glimmer::UIManager::kLevelButtons));
    for (const auto& button : buttons) {
        std::vector<engine::ui::Text*> texts;
        button->GetComponentsInChildren(texts);
        for (engine::ui::Text* t : texts) CheckText("the chooser", *t);
    }
    Check("the chooser");
    EXPECT_EQ(Report(), "");
    EXPECT_GT(checked, 2 * glimmer::UIManager::kLevelButtons);
}

TEST_P(EveryScreenTest, TheNarrations) {
    Open();
    TapButton("StartButton");
    StepFrames(120);
    ASSERT_TRUE(ui().narrationShowing());
    Check("the opening narration, half shown");
    auto& words = *Object("Narration").GetComponent<engine::ui::Text>();
    CheckEach("a narration", words, {ui().levelwords.begin(), ui().levelwords.end()});
    EXPECT_EQ(Report(), "");
}

TEST_P(EveryScreenTest, APlayedLevelItsInterludeAndItsWords) {
    Open(1);
    // The level as it begins: the corner buttons, the arrival caption, the title and the hint.
    ASSERT_FALSE(Object("Caption").GetComponent<engine::ui::Text>()->text().empty());
    Check("level 1 as it begins");
    StepFrames(40);
    Check("level 1, its caption settled");

    // Every level's title and hint over the room, and every guide line on every device.
    auto& title = *Object("LevelTitle").GetComponent<glimmer::LevelTitleCaption>();
    for (int level : glimmer::LevelsMade()) {
        title.Show(level);
        CheckText("level " + std::to_string(level), *title.title);
        CheckText("level " + std::to_string(level), *title.hint);
    }
    auto& guide = *Object("Guide").GetComponent<engine::ui::Text>();
    for (engine::InputDevice device :
         {engine::InputDevice::Touch, engine::InputDevice::Keyboard, engine::InputDevice::Pad}) {
        std::vector<std::string> lines;
        for (int i = 0; i < 5; ++i) lines.push_back(glimmer::GuideText::Line(i, device));
        CheckEach("the guide", guide, lines);
    }

    // The notices, each one.
    auto& notice = *Object("LevelNotice").GetComponentInChildren<engine::ui::Text>();
    CheckEach("the level notice", notice,
              {glimmer::LevelNotice::Message({122, true, ""}),
               glimmer::LevelNotice::Message({122, false, ""})});
    using Kind = glimmer::SaveProblem::Kind;
    std::vector<std::string> saves;
    for (Kind k : {Kind::NoFolder, Kind::InUse, Kind::Unreadable, Kind::Damaged, Kind::DamagedStuck,
                   Kind::NotWritten}) {
        saves.push_back(glimmer::SaveNotice::Message({k, "sd.save.bad.12"}));
    }
    auto& saveNotice = *Object("SaveNotice").GetComponentInChildren<engine::ui::Text>();
    CheckEach("the save notice", saveNotice, saves);

    // The interlude of the next level, its corner button saying skip.
    glimmer::SaveData::Data().jumpPledge = true;
    Tap(engine::Key::Escape, 70);
    Tap(engine::Key::Enter, 90);
    ASSERT_TRUE(Object("Pledge").activeSelf());
    Check("the interlude");
    EXPECT_EQ(Report(), "");
}

INSTANTIATE_TEST_SUITE_P(InEachLanguage, EveryScreenTest,
                         testing::Values(Language::Chinese, Language::English),
                         [](const testing::TestParamInfo<Language>& info) {
                             return std::string(glimmer::Languages::Code(info.param));
                         });

}  // namespace
