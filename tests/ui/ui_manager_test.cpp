// The start menu and the narration between levels, in the real scene.
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>

#include "core/generic_msg.h"
#include "interface_fixture.h"
#include "support/file_text.h"
#include "ui/narration.h"

namespace {

using glimmer::GenericMsg;
using glimmer::GenericSign;

// Counts the interludes begun, for the life of the test.
struct SwearCounter {
    int swears = 0;
    void Swear() { ++swears; }
    SwearCounter() {
        // The handler points at this object, so the counter must stay where it was built while it
        // is registered.
        GenericMsg<>::AddReceiver(GenericSign::level_swear,
                                  glimmer::MakeHandler(this, &SwearCounter::Swear));
    }
    ~SwearCounter() {
        // Removal takes a newly built handler, which has to name the same object and method as the
        // one added.
        GenericMsg<>::DelReceiver(GenericSign::level_swear,
                                  glimmer::MakeHandler(this, &SwearCounter::Swear));
    }
};

class UIManagerTest : public testing_support::InterfaceTest {
  protected:
    // Which of the four screens show: the start menu, the settings, the chooser, play.
    std::vector<bool> Panels() {
        std::vector<bool> shown;
        for (const char* p : {"panel_start", "panel_set", "panel_choose", "panel_ingame"}) {
            shown.push_back(Shown(p));
        }
        return shown;
    }
};

TEST_F(UIManagerTest, TheMenuFadesInAndOffersStartOrContinue) {
    for (int saved : {0, 7}) {
        // Index 0 is a game not yet begun and gives "开始游戏"; 7 is progress and gives "继续游戏". The
        // record is written before the scene is built from it.
        glimmer::SaveData::Data().levelIndex = saved;
        ASSERT_TRUE(glimmer::SaveData::Save());
        engine().LoadSceneNow([](engine::Scene& s) { glimmer::BuildGameScene(s, {}); });
        StepFrame();
        // Looked up anew in each pass, because loading the scene again replaces the objects of the
        // pass before.
        auto* whole = Object("UI").GetComponent<engine::ui::FadeGroup>();
        EXPECT_LT(whole->alpha(), 0.05f);
        EXPECT_EQ(Object("StartButton").GetComponentInChildren<engine::ui::Text>()->text(),
                  saved ? "继续游戏" : "开始游戏");
        EXPECT_TRUE(Shown("panel_start"));
        for (const char* hidden : {"panel_set", "panel_choose", "panel_ingame"}) {
            EXPECT_FALSE(Shown(hidden)) << hidden;
        }
        StepFrames(60);
        // The menu's fade lasts two seconds: 61 frames of 120 give about 0.51, and after 131 it
        // has ended at exactly 1.
        EXPECT_NEAR(whole->alpha(), 0.5f, 0.03f);
        StepFrames(70);
        EXPECT_EQ(whole->alpha(), 1.0f);
    }
}

TEST_F(UIManagerTest, BackAtTheMenuAfterANewGameTheButtonSaysContinue) {
    OpenMenu();
    auto* label = Object("StartButton").GetComponentInChildren<engine::ui::Text>();
    EXPECT_EQ(label->text(), "开始游戏");
    glimmer::SaveData::Data().levelIndex = 3;
    // No frame is stepped and nothing is saved here, so the label must be renewed inside this call
    // from the record in memory.
    ui().Click_BackMenu();
    EXPECT_EQ(label->text(), "继续游戏");
}

TEST_F(UIManagerTest, ALevelWithoutNarrationGoesOnAtOnceAndTouchesNothing) {
    Launch(1);
    ASSERT_TRUE(Shown("panel_ingame"));
    int calls = 0;
    // Level 5 has no narration, so the callback runs inside the call and play is never hidden.
    ui().ShowLevelText(5, [&] { ++calls; });
    EXPECT_EQ(calls, 1);  // before it returned
    EXPECT_TRUE(Shown("panel_ingame"));
    EXPECT_EQ(Narration(), "");
    ui().ShowLevelText(12, nullptr);  // no callback: nothing to call, nothing changes
    EXPECT_TRUE(Shown("panel_ingame"));
}

TEST_F(UIManagerTest, TheNarrationTakesOneTapToShowTheRestAndAnotherToGo) {
    Launch(1);
    int calls = 0;
    ui().ShowLevelText(0, [&] { ++calls; });
    EXPECT_FALSE(Shown("panel_ingame"));
    // The length is in bytes: each of the two characters takes three in UTF-8, so six bytes are
    // "不！".
    EXPECT_EQ(Narration().substr(0, 6), "不！");
    StepFrames(30);
    auto* effect = Object("Narration").GetComponent<glimmer::WordShowEffect>();
    ASSERT_TRUE(effect->IsRunning());
    EXPECT_LT(effect->currentWordIndex(), effect->allWordIndex());
    TapScreen();  // shows the rest at the next reveal step
    driver().StepUntil([&] { return !effect->IsRunning(); }, 10);
    EXPECT_FALSE(effect->IsRunning());
    EXPECT_EQ(effect->currentWordIndex(), effect->allWordIndex());
    // A reveal that has ended must not go on by itself; only the second tap may call the callback.
    StepFrames(20);
    EXPECT_EQ(calls, 0);  // shown whole, waiting
    EXPECT_FALSE(Shown("panel_ingame"));
    TapScreen();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Narration(), "");
    EXPECT_TRUE(Shown("panel_ingame"));
    // The callback belongs to one narration: a later tap, with play back on the screen, must not
    // call it again.
    StepFrames(30);
    TapScreen();
    EXPECT_EQ(calls, 1);
}

// No mark while the words come; once they are whole a small mark breathes under them until the
// tap that goes on.
TEST_F(UIManagerTest, AWholeNarrationShowsABreathingMarkUntilTheTap) {
    Launch(1);
    // The mark is inactive until the words are whole, hence the lookup that finds inactive objects
    // too.
    engine::GameObject& cue = *FindEvenInactive("Cue");
    auto* fade = cue.GetComponent<engine::ui::FadeGroup>();
    ui().ShowLevelText(0, [] {});
    auto* effect = Object("Narration").GetComponent<glimmer::WordShowEffect>();
    StepFrames(30);
    ASSERT_TRUE(effect->IsRunning());
    EXPECT_FALSE(cue.activeInHierarchy());
    TapScreen();
    driver().StepUntil([&] { return !effect->IsRunning(); }, 10);
    // The mark may appear one frame after the reveal ends, so a frame is given before it is looked
    // for.
    StepFrame();
    ASSERT_TRUE(cue.activeInHierarchy());
    EXPECT_EQ(cue.GetComponent<engine::ui::Text>()->text(), "▼");
    // Each starts at the opposite end of the range, so the first sample replaces both. The 90
    // frames, 1.5 s, must then hold both a dim and a bright moment.
    float dimmest = 1, brightest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        StepFrame();
        dimmest = std::min(dimmest, fade->alpha());
        brightest = std::max(brightest, fade->alpha());
    }
    EXPECT_LT(dimmest, 0.4f);
    EXPECT_GT(brightest, 0.9f);
    TapScreen();
    EXPECT_FALSE(cue.activeInHierarchy());
}

TEST_F(UIManagerTest, ATapInTheFrameTheRevealCompletesDoesNotDismissIt) {
    Launch(1);
    int calls = 0;
    ui().ShowLevelText(121, [&] { ++calls; });  // "对不起。": four glyphs
    auto* effect = Object("Narration").GetComponent<glimmer::WordShowEffect>();
    StepFrame();
    ASSERT_TRUE(effect->IsRunning());
    // Step to the frame that reaches the last step of the last glyph; at 60 frames a second
    // a step comes every fourth frame, so the completing step comes four frames later.
    while (effect->currentWordIndex() != effect->allWordIndex() ||
           effect->updateNum() != effect->wordUpdateTimes()) {
        StepFrame();
    }
    // Three of the four frames to the completing step pass here, so the next StepFrame is the one
    // that completes the reveal.
    StepFrames(3);
    ASSERT_TRUE(effect->IsRunning());
    // The touch is queued by hand so that it goes down in exactly that frame. Whether the reveal
    // was still running when the frame began must not turn this tap into the one that dismisses.
    engine().input().Queue(engine::InputEvent::OfTouch(
        engine::InputEvent::Kind::TouchDown, {engine::PointerId::kScriptDevice, 7}, {960, 80}));
    StepFrame();
    ASSERT_FALSE(effect->IsRunning());  // the tap fell in the completing frame
    // The same pointer is lifted again, so the later TapScreen begins as a new touch; the release
    // must not dismiss the text either.
    engine().input().Queue(engine::InputEvent::OfTouch(
        engine::InputEvent::Kind::TouchUp, {engine::PointerId::kScriptDevice, 7}, {960, 80}));
    StepFrames(30);
    EXPECT_EQ(calls, 0);
    TapScreen();
    EXPECT_EQ(calls, 1);
}

TEST_F(UIManagerTest, ANewGameSavesLevelOneBeforeTheOpeningNarration) {
    // Stays registered across the engine's shutdown below, so the count covers both runs: 0 after
    // the first start, 1 after the second.
    SwearCounter counter;
    OpenMenu();
    TapButton("StartButton");
    StepFrames(31);  // the fade's dark middle
    EXPECT_FALSE(Narration().empty());
    EXPECT_EQ(counter.swears, 0);
    glimmer::SaveData::ForgetForTesting();  // as a restart would find it
    EXPECT_EQ(glimmer::SaveData::Data().levelIndex, 1);

    // Quitting during the narration and starting again: "继续游戏", straight to the interlude.
    ShutDownEngine();
    // The frame time and the screen size are set again after the shutdown, before the menu is
    // opened; the 31 frames below count on sixtieths of a second.
    UseFrameTime(1.0 / 60);
    engine().input().SetScreenSize(1920, 1080);
    OpenMenu();
    EXPECT_EQ(Object("StartButton").GetComponentInChildren<engine::ui::Text>()->text(), "继续游戏");
    TapButton("StartButton");
    StepFrames(31);
    EXPECT_EQ(counter.swears, 1);
    EXPECT_EQ(Narration(), "");
}

TEST_F(UIManagerTest, TheResetButtonsResetTheirOwnFieldsOnly) {
    Launch(1);
    glimmer::SaveDataPart& d = glimmer::SaveData::Data();
    d = {};
    d.levelIndex = 9;
    d.bgmVolume = 0.3f;
    d.audVolume = 0.4f;
    d.hadChooseLevel = true;
    d.remererLightRandColor = true;
    d.jumpPledge = true;
    d.playerLightSize = 1.7f;
    d.rememerCount = 3;
    d.hadHurt = false;
    d.pledgeSpeed = 2.5f;
    d.remererLightSize = 0.6f;
    // A copy, because d refers to the live record, which the reset changes and ForgetForTesting
    // drops.
    const glimmer::SaveDataPart before = d;
    ui().Click_ResetHelp();
    // Makes the next Data() read the file. The test itself never saved the values above, so level
    // 9 and the volumes can come back only if the reset wrote the whole record.
    glimmer::SaveData::ForgetForTesting();
    glimmer::SaveDataPart expected = glimmer::SaveDataPart{};
    expected.levelIndex = 9;
    expected.bgmVolume = 0.3f;
    expected.audVolume = 0.4f;
    expected.hadChooseLevel = true;
    expected.remererLightRandColor = true;
    EXPECT_EQ(glimmer::SaveData::Data(), expected);
    ui().Click_ResetFunny();
    glimmer::SaveData::ForgetForTesting();
    // Of the five fields the first reset left alone, this one alone goes back; progress, volumes
    // and hadChooseLevel stay.
    expected.remererLightRandColor = false;
    EXPECT_EQ(glimmer::SaveData::Data(), expected);
    EXPECT_NE(before, expected);
}

TEST(NarrationTest, TheElevenTextsBeginAsTheyMustWithTheirLinesAndMarkup) {
    const std::string file =
        testing_support::ReadText(std::string(GLIMMER_SOURCE_DIR) + "/assets/narration.txt");
    glimmer::NarrationTexts texts;
    ASSERT_EQ(glimmer::ParseNarration(file, texts), "");
    struct Expected {
        const char* first;
        int lines;
    };
    const Expected table[] = {{"不！", 7},
                              {"为什么，我总是犯下这么多错误", 3},
                              {"为什么！为什么？为什么……", 6},
                              {"我……", 4},
                              {"失败了，失败者。", 5},
                              {"当然", 2},
                              {"再往前踏一步，不回到过去", 1},
                              {"只要放弃你……", 3},
                              {"我是失败者，是逃避者", 5},
                              {"对不起。", 1},
                              {"这，什么，为什么?", 9}};
    // The table is indexed by the same i, so it needs a row for every text.
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string& t = texts[i];
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(t.rfind(table[i].first, 0), 0u) << i;
        // Lines are newlines plus one, so a newline left at the end of a text would count as one
        // line more and fail.
        EXPECT_EQ(std::count(t.begin(), t.end(), '\n') + 1, table[i].lines) << i;
        // Checks both ways: the first ten texts hold no markup and the last one does.
        EXPECT_EQ(t.find('<') == std::string::npos, i != 10) << i;
    }
    // The last: lines 2, 4, 6, 8 and 9 are spoken, each wrapped whole in the pink markup.
    std::istringstream last(texts[10]);
    std::string line;
    for (int n = 1; std::getline(last, line); ++n) {
        const bool spoken = n == 2 || n == 4 || n == 6 || n == 8 || n == 9;
        const std::string open = "<color=#FFC0CB>\"", close = "\"</color>";
        // The length is tested first, so the subtraction below can't wrap and the two ends can't
        // overlap. They take 16 and 9 bytes, so a wrapped line has at least 26, with something
        // between the quotes.
        const bool wrapped = line.rfind(open, 0) == 0 && line.size() > open.size() + close.size() &&
                             line.compare(line.size() - close.size(), close.size(), close) == 0;
        EXPECT_EQ(wrapped, spoken) << n << ": " << line;
    }
}

TEST(NarrationTest, AFileMissingALevelOrWithAStrangerIsRefused) {
    glimmer::NarrationTexts texts;
    // A marker to show whether a refused file has touched the output.
    texts[0] = "kept";
    struct Case {
        const char* file;
        const char* error;
    };
    for (const Case& c :
         {Case{"== 0\na\n", "no text for level 11"},
          Case{"== 0\na\n== 5\nb\n", "line 3: level 5 has no narration in the game"},
          Case{"== 0\na\n== 0\nb\n", "line 3: level 0 has a second text"},
          Case{"a\n== 0\n", "line 1: text before the first \"== N\" line"},
          Case{"== x\n", "line 1: \"x\" is not a level number"}}) {
        EXPECT_EQ(glimmer::ParseNarration(c.file, texts), c.error) << c.file;
        // The first three files give level 0 a valid text before they fail, so nothing may be
        // stored until the whole file is accepted.
        EXPECT_EQ(texts[0], "kept");
    }
}

// Escape goes back to the start menu from the settings, the chooser and play, and leaves it
// the one screen shown.
TEST_F(UIManagerTest, EscapeLeavesTheStartMenuAloneShownFromEveryScreen) {
    glimmer::SaveData::Data().hadChooseLevel = true;
    // With level 1 saved, the start button continues to the interlude; at 0 it would open the
    // first narration instead.
    glimmer::SaveData::Data().levelIndex = 1;
    ASSERT_TRUE(glimmer::SaveData::Save());
    for (const char* from : {"SettingsButton", "ChooseButton", "StartButton"}) {
        SCOPED_TRACE(from);
        OpenMenu();
        TapButton(from);
        StepFrames(70);
        // Starting a game leads through the interlude first, which must be over before Escape is
        // tried from play.
        if (std::string(from) == "StartButton") HoldThroughInterlude();
        EXPECT_FALSE(Shown("panel_start"));
        Tap(engine::Key::Escape);
        StepFrames(70);
        EXPECT_EQ(Panels(), (std::vector<bool>{true, false, false, false}));
    }
}

// A level given at start shows play alone; with its interlude, the interlude comes first.
TEST_F(UIManagerTest, ALevelGivenAtStartShowsPlayAloneAndItsInterludeWhenAsked) {
    for (bool interlude : {false, true}) {
        SCOPED_TRACE(interlude);
        engine().LoadSceneNow([interlude](engine::Scene& s) {
            glimmer::SceneOptions options;
            options.level = 1;
            options.interlude = interlude;
            glimmer::BuildGameScene(s, options);
        });
        // Five frames are far too few for a fade, so the right panel must be up from the start.
        StepFrames(5);
        EXPECT_EQ(Panels(), (std::vector<bool>{false, false, false, true}));
        EXPECT_EQ(InterludeShowing(), interlude);
    }
}

// After the last level the way back fades to the start menu alone.
TEST_F(UIManagerTest, TheWayBackAfterTheLastLevelShowsTheStartMenuAlone) {
    Launch(1);
    ui().ReturnToMenuAfterLastLevel();
    // Play is hidden inside the call, before a frame passes; the start menu is checked once the
    // fade is over.
    EXPECT_FALSE(Shown("panel_ingame"));
    StepFrames(70);
    EXPECT_EQ(Panels(), (std::vector<bool>{true, false, false, false}));
}

}  // namespace
