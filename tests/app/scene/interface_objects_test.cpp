// The interface wired into the game's flow: what follows a finished level.
#include "app/scene/interface_objects.h"

#include <gtest/gtest.h>

#include "core/generic_msg.h"
#include "ui/interface_fixture.h"

namespace {

using glimmer::GenericMsg;
using glimmer::GenericSign;

// Counts how often the flow goes on to the next interlude and how often it goes back to the menu.
struct FlowCounts {
    int swears = 0, menus = 0;
    void Swear() { ++swears; }
    void Menu() { ++menus; }
    FlowCounts() {
        // AddReceiver returns something that can be called with the next signal and handler, so
        // both are registered in one statement. DelReceiver chains the same way.
        GenericMsg<>::AddReceiver(GenericSign::level_swear,
                                  glimmer::MakeHandler(this, &FlowCounts::Swear))(
            GenericSign::backMenu, glimmer::MakeHandler(this, &FlowCounts::Menu));
    }
    ~FlowCounts() {
        GenericMsg<>::DelReceiver(GenericSign::level_swear,
                                  glimmer::MakeHandler(this, &FlowCounts::Swear))(
            GenericSign::backMenu, glimmer::MakeHandler(this, &FlowCounts::Menu));
    }
};

class ProgressionTest : public testing_support::InterfaceTest {};

TEST_F(ProgressionTest, FinishingLevelsFiveAndOneHundredTwentyOneAndTheLast) {
    struct Case {
        int finished, saved;
        bool narration;
        int swears, menus;
    };
    // After level 5 the save moves to 6 and the next interlude starts, without narration. After
    // 121 it moves to 122, the narration shows and the menu follows. After 122 it stays at 122, as
    // there is no level 123, and the ending is the same.
    for (const Case& c :
         {Case{5, 6, false, 1, 0}, Case{121, 122, true, 0, 1}, Case{122, 122, true, 0, 1}}) {
        Launch(1);
        // Made anew for each case after the launch, so the counts start at 0 and hold what
        // finishing the level causes. It unregisters itself at the end of the loop body.
        FlowCounts flow;
        // Setting the index stands in for playing that far, so levels 5, 121 and 122 need not be
        // played here.
        glimmer::SaveData::Data().levelIndex = c.finished;
        GenericMsg<>::Trigger(GenericSign::nextLevel);
        // Checked before any frame is stepped: the progress is updated during the trigger itself,
        // not after the lights have closed.
        EXPECT_EQ(glimmer::SaveData::Data().levelIndex, c.saved);
        EXPECT_EQ(glimmer::SaveData::Data().hadChooseLevel, c.saved == 122);
        StepFrames(32);  // the lights close
        EXPECT_EQ(!Narration().empty(), c.narration) << c.finished;
        if (c.narration) {
            // The flow waits for the player: neither the interlude nor the menu may begin while
            // the narration is still up.
            EXPECT_EQ(flow.swears + flow.menus, 0);
            TapScreen();
            StepFrames(40);  // a second tap at once would count as a double tap, not a click
            TapScreen();
        }
        StepFrames(70);  // through the fade to the menu, if that is where it goes
        EXPECT_EQ(flow.swears, c.swears) << c.finished;
        EXPECT_EQ(flow.menus, c.menus) << c.finished;
        EXPECT_EQ(Shown("panel_start"), c.menus == 1) << c.finished;
        EXPECT_EQ(Shown("panel_ingame"), c.menus == 0) << c.finished;
        if (c.menus) {
            EXPECT_TRUE(Shown("ChooseButton"));
            EXPECT_EQ(Object("StartButton").GetComponentInChildren<engine::ui::Text>()->text(),
                      "继续游戏");
        }
    }
}

TEST_F(ProgressionTest, EscapeGoesBackFromPlayAndFromThePanels) {
    Launch(1);
    FlowCounts flow;
    Tap(engine::Key::Escape);
    StepFrames(65);
    EXPECT_EQ(flow.menus, 1);
    EXPECT_TRUE(Shown("panel_start"));
    EXPECT_FALSE(Shown("Player"));  // the menu's room has nobody in it
    TapButton("SettingsButton");
    StepFrames(65);
    ASSERT_TRUE(Shown("panel_set"));
    // The pad's B button has to leave the settings just as Escape leaves play and the chooser.
    engine().input().Queue(engine::InputEvent::OfPadButton(engine::InputEvent::Kind::PadButtonDown,
                                                           0, engine::PadButton::B));
    StepFrames(65);
    EXPECT_TRUE(Shown("panel_start"));
    EXPECT_FALSE(Shown("panel_set"));

    glimmer::SaveData::Data().hadChooseLevel = true;  // the chooser's button shows from now
    // The flag was set while the panel was already showing. Switching the panel off and on makes
    // it work out again whether the button is shown.
    Object("panel_start").SetActive(false);
    Object("panel_start").SetActive(true);
    TapButton("ChooseButton");
    StepFrames(65);
    ASSERT_TRUE(Shown("panel_choose"));
    Tap(engine::Key::Escape);
    StepFrames(65);
    EXPECT_TRUE(Shown("panel_start"));
    EXPECT_FALSE(Shown("panel_choose"));
}

}  // namespace
