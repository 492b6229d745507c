// The one fade around every change of screen.
#include "ui/ui_alpha_control.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/generic_msg.h"
#include "engine/loop/loop.h"
#include "interface_fixture.h"

namespace {

// Steps real fades frame by frame and samples the alpha of "Screens" beside what is shown. A
// change is asked for by a button or by raising uiInterfaceChange with an action; alpha then falls
// to 0 in about half a second, the action runs there, and alpha climbs back by about one second.
// The "EventSystem" object is hidden meanwhile, so its return marks the moment input works again.
class FadeTest : public testing_support::InterfaceTest {};

TEST_F(FadeTest, AFadingButtonSwitchesPanelsInTheDarkAndBlocksInputForTheWholeFade) {
    OpenMenu();
    int quits = 0;
    ui().quit = [&] { ++quits; };
    auto* screens = Object("Screens").GetComponent<engine::ui::FadeGroup>();
    const double pressed = engine::Time::timeAsDouble();
    TapButton("SettingsButton");
    double switchedAt = -1, inputBackAt = -1;
    float alphaAtSwitch = -1;
    bool tappedDuringFade = false;
    for (int frame = 0; frame < 90; ++frame) {
        StepFrame();
        // Latched on the first frame that shows the settings, so the alpha is that of the switch
        // itself.
        if (switchedAt < 0 && Shown("panel_set")) {
            switchedAt = engine::Time::timeAsDouble();
            alphaAtSwitch = screens->alpha();
            EXPECT_FALSE(Shown("panel_start"));
        }
        // If input were still on in the first sampled frame, this would latch early and fail the
        // one-second lower bound.
        if (inputBackAt < 0 && Shown("EventSystem")) inputBackAt = engine::Time::timeAsDouble();
        if (frame == 20 && !tappedDuringFade) {
            tappedDuringFade = true;
            TapButton("QuitButton");  // still drawn, fading out: the tap must do nothing
        }
    }
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(alphaAtSwitch, 0.0f);
    EXPECT_GT(switchedAt - pressed, 0.5);
    EXPECT_LT(switchedAt - pressed, 0.5 + 3.0 / 60);
    EXPECT_GT(inputBackAt - pressed, 1.0);
    EXPECT_LT(inputBackAt - pressed, 1.0 + 4.0 / 60);
    EXPECT_EQ(screens->alpha(), 1.0f);
    TapButton("Back");  // input works again
    StepFrames(70);
    EXPECT_TRUE(Shown("panel_start"));
}

TEST_F(FadeTest, AnActionRaisingASignalRunsInTheDarkAndTheFadeGoesOn) {
    OpenMenu();
    auto* screens = Object("Screens").GetComponent<engine::ui::FadeGroup>();
    float alphaWhenRun = -1;
    glimmer::GenericMsg<glimmer::UiAction>::Trigger(
        glimmer::GenericSign::uiInterfaceChange, glimmer::UiAction([&] {
            alphaWhenRun = screens->alpha();
            glimmer::GenericMsg<>::Trigger(glimmer::GenericSign::backMenu);
        }));
    // Raised before a frame has passed, while the first request is pending; that action must still
    // run, or alphaWhenRun stays -1.
    glimmer::GenericMsg<glimmer::UiAction>::Trigger(glimmer::GenericSign::uiInterfaceChange,
                                                    glimmer::UiAction());  // none: still fades
    // Seventy frames, about 1.17 s, hold one fade but not two in a row.
    StepFrames(70);
    EXPECT_EQ(alphaWhenRun, 0.0f);
    EXPECT_EQ(screens->alpha(), 1.0f);
    EXPECT_TRUE(Shown("EventSystem"));
}

// Coming back in, the screen stays dim while it still refuses taps and reaches full strength
// only in the frame it takes them again.
TEST_F(FadeTest, TheScreenLooksReadyOnlyWhenItTakesInputAgain) {
    OpenMenu();
    auto* screens = Object("Screens").GetComponent<engine::ui::FadeGroup>();
    const double pressed = engine::Time::timeAsDouble();
    TapButton("SettingsButton");
    bool inputBack = false;
    int dimFrames = 0;
    for (int frame = 0; frame < 90 && !inputBack; ++frame) {
        StepFrame();
        inputBack = Shown("EventSystem");
        const double since = engine::Time::timeAsDouble() - pressed;
        // The ceiling on alpha rises in steps: 0.2 at 0.7 s, 0.5 at 0.85 s, 1 at 0.95 s. An even
        // ramp from 0.5 s to 1.0 s would already be at 0.4 at 0.7 s and fail.
        if (inputBack || since < 0.6) continue;
        // Fading in from 0.5 s on: most of the way still clearly dim.
        EXPECT_LT(screens->alpha(), since < 0.8 ? 0.2f : since < 0.9 ? 0.5f : 1.0f) << since;
        ++dimFrames;
    }
    ASSERT_TRUE(inputBack);
    EXPECT_GT(dimFrames, 20);
    EXPECT_EQ(screens->alpha(), 1.0f);
}

}  // namespace
