// The level's title and hint as it begins: shown from the saved level's words, held, faded,
// and gone with the next interlude or the menu.
#include "ui/level_title_caption.h"

#include <gtest/gtest.h>

#include <map>

#include "core/generic_msg.h"
#include "core/save_data.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"
#include "support/temp_save_folder.h"

namespace {

using glimmer::GenericMsg;
using glimmer::GenericSign;

// Runs the caption on a small hand-built canvas and follows it through showing, holding, fading
// and clearing. Begin stores the level index and then sends level_swear_end; the caption answers
// by asking wordsOf for that level's heading, which here comes from the words map instead of level
// files. StepSeconds then moves the engine on, and the tests read the two texts and the fade
// group's alpha.
class LevelTitleCaptionTest : public testing_support::EngineTest {
  protected:
    LevelTitleCaptionTest() {
        engine::GameObject& canvas = scene().CreateObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        engine::GameObject& o = scene().CreateObject("LevelTitle", &canvas);
        o.AddComponent<engine::ui::RectTransform>();
        fade = &o.AddComponent<engine::ui::FadeGroup>();
        engine::GameObject& t = scene().CreateObject("Title", &o);
        t.AddComponent<engine::ui::RectTransform>();
        title = &t.AddComponent<engine::ui::Text>();
        engine::GameObject& h = scene().CreateObject("Hint", &o);
        h.AddComponent<engine::ui::RectTransform>();
        hint = &h.AddComponent<engine::ui::Text>();
        caption = &o.AddComponent<glimmer::LevelTitleCaption>();
        caption->title = title;
        caption->hint = hint;
        caption->fade = fade;
        // A level missing from the map gets an empty heading, which stands for a level with no
        // words or no file.
        caption->wordsOf = [this](int level) {
            const auto found = words.find(level);
            return found == words.end() ? glimmer::LevelHeading{} : found->second;
        };
        // The first frame runs only after the texts, the fade group and wordsOf are set, so the
        // caption has them all when it begins work.
        StepFrame();
    }
    // The engine stops while words and the save folder still exist; the caption's callback reads
    // words through this fixture.
    ~LevelTitleCaptionTest() override { ShutDownEngine(); }

    void Begin(int level) {
        // The index goes first, because the caption looks up the level while the signal is being
        // handled.
        glimmer::SaveData::Data().levelIndex = level;
        GenericMsg<>::Trigger(GenericSign::level_swear_end);
    }
    // Counts 60 frames to the second and drops any fraction: 0.5 gives 30 frames.
    void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds * 60)); }

    testing_support::TempSaveFolder saveFolder;
    std::map<int, glimmer::LevelHeading> words{{1, {"雨夜", "向右走，走到她身边。"}},
                                               {2, {"台阶", ""}}};
    engine::ui::FadeGroup* fade = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* hint = nullptr;
    glimmer::LevelTitleCaption* caption = nullptr;
};

TEST_F(LevelTitleCaptionTest, TheSavedLevelsWordsShowHeldThenFadeAway) {
    EXPECT_EQ(fade->alpha(), 0);  // nothing before a level begins
    Begin(1);
    EXPECT_EQ(title->text(), "雨夜");
    EXPECT_EQ(hint->text(), "向右走，走到她身边。");
    EXPECT_EQ(fade->alpha(), 1);
    // Checks 0.2 seconds before the hold ends, so a frame lost to rounding does not matter. The
    // next step covers that 0.2 and half the fade, where alpha should be near the middle; the wide
    // bounds allow for rounding there too.
    StepSeconds(glimmer::LevelTitleCaption::kHoldTime - 0.2f);
    EXPECT_EQ(fade->alpha(), 1);  // held
    StepSeconds(0.2f + glimmer::LevelTitleCaption::kFadeTime / 2);
    EXPECT_GT(fade->alpha(), 0.2f);
    EXPECT_LT(fade->alpha(), 0.8f);
    StepSeconds(glimmer::LevelTitleCaption::kFadeTime / 2 + 0.2f);
    EXPECT_EQ(fade->alpha(), 0);
    EXPECT_EQ(title->text(), "");
    EXPECT_EQ(hint->text(), "");
}

TEST_F(LevelTitleCaptionTest, WhatTheLevelGivesIsAllThatShows) {
    struct Case {
        int level;
        const char* title;
        const char* hint;
        float alpha;
    };
    // The order counts: level 9 follows a level with a title, so its empty texts and zero alpha
    // show that the earlier words were removed. No frame is stepped, so each result is there as
    // soon as the signal returns.
    const Case cases[] = {
        {2, "台阶", "", 1},  // a title alone
        {9, "", "", 0},      // a level with no words (or no file)
        {1, "雨夜", "向右走，走到她身边。", 1},
    };
    for (const Case& c : cases) {
        Begin(c.level);
        EXPECT_EQ(title->text(), c.title) << c.level;
        EXPECT_EQ(hint->text(), c.hint) << c.level;
        EXPECT_EQ(fade->alpha(), c.alpha) << c.level;
    }
}

TEST_F(LevelTitleCaptionTest, TheNextInterludeOrTheMenuTakesItAndARestartHoldsAfresh) {
    for (GenericSign sign : {GenericSign::level_swear, GenericSign::backMenu}) {
        Begin(1);
        StepSeconds(1);
        // Alpha is read without stepping a frame, so the caption must vanish at once instead of
        // fading out.
        GenericMsg<>::Trigger(sign);
        EXPECT_EQ(fade->alpha(), 0);
        EXPECT_EQ(title->text(), "");
    }
    // A level begun again late in the fade is held its whole time again.
    Begin(1);
    StepSeconds(glimmer::LevelTitleCaption::kHoldTime + 0.5f);
    // Makes sure the fade had begun; otherwise the restart below would prove nothing. Level 2 must
    // then be at full alpha almost a whole hold later, which fails if the old timer carries on.
    ASSERT_LT(fade->alpha(), 1);
    Begin(2);
    StepSeconds(glimmer::LevelTitleCaption::kHoldTime - 0.2f);
    EXPECT_EQ(title->text(), "台阶");
    EXPECT_EQ(fade->alpha(), 1);
}

}  // namespace
