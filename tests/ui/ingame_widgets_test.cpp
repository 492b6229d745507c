// The corner button, the guide line and the pledge clock, driven by the flow's signals.
#include "ui/ingame_widgets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/generic_msg.h"
#include "interface_fixture.h"

namespace {

using glimmer::GenericMsg;
using glimmer::GenericSign;

// Each test opens a real scene with Launch or OpenMenu, then drives the widgets by sending signals
// or by queuing keys, touches and pad buttons, and reads the result back from named scene objects.
// The settings in SaveData::Data() are shared state, so a test sets them before the signal or menu
// that should take notice of them. Signals without a value mark the start and end of an interlude;
// the float signal under the same sign carries the progress that fills the clock.
class IngameWidgetsTest : public testing_support::InterfaceTest {
  protected:
    void Swear() { GenericMsg<>::Trigger(GenericSign::level_swear); }
    void SwearEnd() { GenericMsg<>::Trigger(GenericSign::level_swear_end); }
    std::string CornerLabel() {
        return Object("CornerButton").GetComponentInChildren<engine::ui::Text>()->text();
    }
    std::string Guide() { return Object("Guide").GetComponent<engine::ui::Text>()->text(); }
    // The part is looked up below SwearClock, not in the whole scene, and must exist there, since
    // the result is dereferenced at once.
    engine::ui::Image& ClockPart(const char* part) {
        return *Object("SwearClock").FindChild(part)->GetComponent<engine::ui::Image>();
    }
    float Clock() { return ClockPart("Fill").fillAmount(); }
};

TEST_F(IngameWidgetsTest, TheCornerButtonSkipsOnlyWhenAllowedAndGivesUpALifeInPlay) {
    Launch(1);
    // Set before the signal, because the button is shown or hidden when the interlude starts.
    glimmer::SaveData::Data().jumpPledge = false;
    Swear();
    EXPECT_FALSE(Object("CornerButton").activeSelf());
    SwearEnd();
    EXPECT_TRUE(Object("CornerButton").activeSelf());
    EXPECT_EQ(CornerLabel(), "下一次");
    // The hero has to be idle first, or the death below would not show that the tap caused it.
    driver().StepUntil([&] { return player().self_state == glimmer::Player::PlayerState::idle; },
                       240);
    TapButton("CornerButton");  // gives up this life
    StepFrame();
    EXPECT_EQ(player().self_state, glimmer::Player::PlayerState::die);

    glimmer::SaveData::Data().jumpPledge = true;
    int ends = 0;
    // A local struct cannot reach the test's own variables, so it carries a pointer to the
    // counter.
    struct Count {
        int* n;
        void On() { ++*n; }
    } count{&ends};
    // Added after the first interlude has ended, so only ends sent from here on are counted.
    GenericMsg<>::AddReceiver(GenericSign::level_swear_end,
                              glimmer::MakeHandler(&count, &Count::On));
    Swear();
    EXPECT_TRUE(Object("CornerButton").activeSelf());
    EXPECT_EQ(CornerLabel(), "跳过");
    StepFrame();
    TapButton("CornerButton");
    StepFrames(30);  // one tap skips once, then and afterwards
    // Taken off again before count leaves the stack, with a handler built anew from the same
    // object and method.
    GenericMsg<>::DelReceiver(GenericSign::level_swear_end,
                              glimmer::MakeHandler(&count, &Count::On));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(CornerLabel(), "下一次");
}

TEST_F(IngameWidgetsTest, ShowingAndHidingTheCornerButtonNeverRegistersItTwice) {
    Launch(1);
    // The counts are taken once the scene is up and compared with themselves later, so receivers
    // of other objects do no harm.
    const int swearReceivers = GenericMsg<>::GetReceiverCount(GenericSign::level_swear);
    const int endReceivers = GenericMsg<>::GetReceiverCount(GenericSign::level_swear_end);
    engine::GameObject& corner = Object("CornerButton");
    // A frame runs after each switch, so hiding and showing both take effect. One receiver left
    // behind per round would raise the count by 25.
    for (int i = 0; i < 25; ++i) {
        corner.SetActive(false);
        StepFrame();
        corner.SetActive(true);
        StepFrame();
    }
    EXPECT_EQ(GenericMsg<>::GetReceiverCount(GenericSign::level_swear), swearReceivers);
    EXPECT_EQ(GenericMsg<>::GetReceiverCount(GenericSign::level_swear_end), endReceivers);
    // One interlude, one OnSwear: the label flips once and back once.
    auto* ur = corner.GetComponent<glimmer::UI_IngameUR>();
    glimmer::SaveData::Data().jumpPledge = true;
    Swear();
    EXPECT_TRUE(ur->swearstate);
    SwearEnd();
    EXPECT_FALSE(ur->swearstate);
}

TEST_F(IngameWidgetsTest, TheGuideTeachesTheFirstLevelsAndTheirInterludes) {
    Launch(1);
    struct Case {
        int level;
        const char* swear;
        const char* start;
    };
    // Levels 1 and 2 have two lines each and level 3 has one, five in all. Only the saved index
    // changes between cases, with no new launch, and the empty cases after level 3 also show that
    // an earlier line is cleared.
    for (const Case& c : {Case{1, "长按右边屏幕坚定誓言", "滑动左边屏幕移动"},
                          Case{2, "滑动左边屏幕躲避杂念", "点击右边屏幕跳跃"},
                          Case{3, "", "长按右边屏幕增加跳跃高度"}, Case{4, "", ""}, Case{0, "", ""},
                          Case{122, "", ""}}) {
        glimmer::SaveData::Data().levelIndex = c.level;
        Swear();
        EXPECT_EQ(Guide(), c.swear) << c.level;
        GenericMsg<>::Trigger(GenericSign::startLevel);
        EXPECT_EQ(Guide(), c.start) << c.level;
    }
    // The last case left the guide empty, so level 2 puts a line up again for backMenu to clear.
    glimmer::SaveData::Data().levelIndex = 2;
    GenericMsg<>::Trigger(GenericSign::startLevel);
    GenericMsg<>::Trigger(GenericSign::backMenu);
    EXPECT_EQ(Guide(), "");
}

TEST_F(IngameWidgetsTest, TheGuideSpeaksOfTheControlsInUse) {
    Launch(1);
    glimmer::SaveData::Data().levelIndex = 2;
    GenericMsg<>::Trigger(GenericSign::startLevel);
    EXPECT_EQ(Guide(), "点击右边屏幕跳跃");
    // No signal is sent after the key press: the line already on screen is reworded for the new
    // device.
    Tap(engine::Key::Left);
    EXPECT_EQ(Guide(), "按空格键跳跃");
    // The press is X while the guide then names A, so the press tells which device is in use, not
    // which button to teach.
    engine().input().Queue(engine::InputEvent::OfPadButton(engine::InputEvent::Kind::PadButtonDown,
                                                           0, engine::PadButton::X));
    StepFrame();
    EXPECT_EQ(Guide(), "按 A 键跳跃");
    // The valid line numbers run from 0 to 4; 5 and -1 on either side give an empty string.
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(glimmer::GuideText::Line(i, engine::InputDevice::Keyboard), "");
        EXPECT_NE(glimmer::GuideText::Line(i, engine::InputDevice::Pad), "");
    }
    EXPECT_EQ(glimmer::GuideText::Line(5, engine::InputDevice::Touch), "");
    EXPECT_EQ(glimmer::GuideText::Line(-1, engine::InputDevice::Pad), "");
}

TEST_F(IngameWidgetsTest, TheClockFollowsThePledgeAndEmptiesOnEveryChange) {
    Launch(1);
    // The signal carries a percentage and the fill is a fraction: 37.5 becomes 0.375, and 100
    // becomes 1.
    GenericMsg<float>::Trigger(GenericSign::level_swear, 37.5f);
    EXPECT_FLOAT_EQ(Clock(), 0.375f);
    Swear();
    EXPECT_EQ(Clock(), 0);
    GenericMsg<float>::Trigger(GenericSign::level_swear, 100.0f);
    EXPECT_EQ(Clock(), 1);
    SwearEnd();
    EXPECT_EQ(Clock(), 0);
    // Filled again first, so that backMenu has something to empty.
    GenericMsg<float>::Trigger(GenericSign::level_swear, 50.0f);
    GenericMsg<>::Trigger(GenericSign::backMenu);
    EXPECT_EQ(Clock(), 0);
}

// The clock is a ring of the pledge's light from the game's art, its faint whole ring behind
// it only while it has a fill to show.
TEST_F(IngameWidgetsTest, TheClockIsARingOfLightOverItsFaintWholeRing) {
    for (const char* art : {"sprites", "icon"}) {  // the game's art, which the sheets name
        std::filesystem::copy(std::string(GLIMMER_BUILD_DIR) + "/assets/" + art,
                              assets.File(std::string(art) + "/"),
                              std::filesystem::copy_options::recursive);
    }
    Launch(1);
    engine::ui::Image& fill = ClockPart("Fill");
    engine::ui::Image& track = ClockPart("Track");
    // Fatal on failure, because the texture is dereferenced further down.
    ASSERT_NE(fill.sprite().texture, nullptr);
    EXPECT_EQ(track.sprite().texture, fill.sprite().texture);
    EXPECT_EQ(fill.sprite().width, 120);
    EXPECT_EQ(fill.fillMethod(), engine::ui::FillMethod::Radial360);
    EXPECT_LT(track.color().a, fill.color().a);
    // The ring's middle is clear: a ring, not a square.
    const engine::Image& sheet = *fill.sprite().texture;
    // Index of the centre pixel's first byte: four bytes a pixel, rows of the whole sheet's width,
    // and 60 as half of the 120 wide sprite. For a sprite at 0, 0 on a sheet 1024 wide this is 4 *
    // (60 * 1024 + 60) = 246000, with alpha at 246003.
    const size_t middle = 4 * (static_cast<size_t>(fill.sprite().y + 60) * sheet.width +
                               static_cast<size_t>(fill.sprite().x + 60));
    EXPECT_LT(sheet.rgba[middle + 3], 10);
    EXPECT_FALSE(track.gameObject().activeSelf());
    GenericMsg<float>::Trigger(GenericSign::level_swear, 20.0f);
    EXPECT_TRUE(track.gameObject().activeSelf());
    Swear();
    EXPECT_FALSE(track.gameObject().activeSelf());
}

TEST_F(IngameWidgetsTest, TheChooserIsOfferedOnceTheLastLevelIsPassed) {
    for (bool passed : {false, true}) {
        // Set and saved before the menu opens, so the file and the live data agree whichever is
        // read.
        glimmer::SaveData::Data().hadChooseLevel = passed;
        ASSERT_TRUE(glimmer::SaveData::Save());
        OpenMenu();
        EXPECT_EQ(Shown("ChooseButton"), passed);
    }
}

}  // namespace

namespace {

TEST_F(IngameWidgetsTest, RAndPadYPressTheCornerButtonWhileItShowsAndInputIsOn) {
    Launch(1);
    driver().StepUntil([&] { return player().self_state == glimmer::Player::PlayerState::idle; },
                       240);
    // The same key is tapped with the event system off and then on, so the switch alone accounts
    // for the different outcome.
    Object("EventSystem").SetActive(false);  // as during a fade
    Tap(engine::Key::R);
    EXPECT_EQ(player().self_state, glimmer::Player::PlayerState::idle);
    Object("EventSystem").SetActive(true);
    Tap(engine::Key::R);
    EXPECT_EQ(player().self_state, glimmer::Player::PlayerState::die);

    glimmer::SaveData::Data().jumpPledge = true;
    int ends = 0;
    struct Count {
        int* n;
        void On() { ++*n; }
    } count{&ends};
    // The interlude's state without its signal, which the stand-in interlude would answer.
    Object("CornerButton").GetComponent<glimmer::UI_IngameUR>()->OnSwear();
    GenericMsg<>::AddReceiver(GenericSign::level_swear_end,
                              glimmer::MakeHandler(&count, &Count::On));
    // The queued press is taken up by the next frame, and needs no release to count.
    engine().input().Queue(engine::InputEvent::OfPadButton(engine::InputEvent::Kind::PadButtonDown,
                                                           0, engine::PadButton::Y));
    StepFrame();
    GenericMsg<>::DelReceiver(GenericSign::level_swear_end,
                              glimmer::MakeHandler(&count, &Count::On));
    EXPECT_EQ(ends, 1);
}

}  // namespace
