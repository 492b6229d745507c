/*
 * Feeds key and pad events straight into Controls and reads back the values a game sees: a
 * horizontal and a vertical axis, jump and click. Held state lasts from a down event to its up
 * event, while presses and releases count only until the next BeginFrame. Events of a frame are
 * therefore applied after its BeginFrame, and tests that look only at held state can leave that
 * call out. Keys and pads feed the same values, so several tests mix them.
 */
#include "engine/input/detail/controls.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using engine::Controls;
using engine::ControlValues;
using engine::InputEvent;
using engine::Key;
using engine::PadAxis;
using engine::PadButton;
using Kind = InputEvent::Kind;

void Press(Controls& c, Key key) {
    c.Apply(InputEvent::OfKey(Kind::KeyDown, key));
}

TEST(ControlsTest, HeldKeysGiveTheControlValues) {
    struct Case {
        std::initializer_list<Key> held;
        float horizontal, vertical;
        bool jump;
    };
    // Up and W move the vertical axis and jump at once, while Space and J jump without touching
    // the axis. Left and Right together cancel out, -1 + 1 = 0, instead of the later key winning.
    const Case cases[] = {
        {{}, 0, 0, false},
        {{Key::Right}, 1, 0, false},
        {{Key::D}, 1, 0, false},
        {{Key::Left}, -1, 0, false},
        {{Key::A}, -1, 0, false},
        {{Key::Left, Key::Right}, 0, 0, false},
        {{Key::Up}, 0, 1, true},
        {{Key::W}, 0, 1, true},
        {{Key::Down}, 0, -1, false},
        {{Key::S, Key::D}, 1, -1, false},
        {{Key::W, Key::D}, 1, 1, true},
        {{Key::Space}, 0, 0, true},
        {{Key::J}, 0, 0, true},
        {{Key::Enter}, 0, 0, false},
    };
    for (const Case& c : cases) {
        Controls controls;
        controls.BeginFrame();
        for (Key k : c.held) Press(controls, k);
        ControlValues v = controls.values();
        SCOPED_TRACE(testing::Message() << "keys held: " << c.held.size());
        EXPECT_EQ(v.horizontal, c.horizontal);
        EXPECT_EQ(v.vertical, c.vertical);
        EXPECT_EQ(v.jump, c.jump);
    }
}

TEST(ControlsTest, ClickIsThePressNotTheHoldNorTheRepeat) {
    for (Key key : {Key::Enter, Key::Space}) {
        Controls controls;
        controls.BeginFrame();
        Press(controls, key);
        EXPECT_TRUE(controls.values().click);
        // The new frame drops the press but not the hold, so the repeated key down that follows
        // must neither click again nor let go of the key.
        controls.BeginFrame();
        InputEvent repeat = InputEvent::OfKey(Kind::KeyDown, key);
        repeat.repeat = true;
        controls.Apply(repeat);
        EXPECT_FALSE(controls.values().click);
        EXPECT_TRUE(controls.KeyHeld(key));
        // Pressed and let go between two frames still clicks once.
        controls.Apply(InputEvent::OfKey(Kind::KeyUp, key));
        controls.BeginFrame();
        Press(controls, key);
        controls.Apply(InputEvent::OfKey(Kind::KeyUp, key));
        EXPECT_TRUE(controls.values().click);
        EXPECT_FALSE(controls.KeyHeld(key));
    }
}

TEST(ControlsTest, PadStickHasADeadZoneAndTheDpadTakesOver) {
    struct Case {
        float stick;
        float expected;
    };
    // Up to 0.25 the stick reads as 0, and the rest is stretched so that a full push still gives
    // 1. For -0.625 that is (0.625 - 0.25) / (1 - 0.25) = 0.5, with the sign put back.
    for (Case c : {Case{0.2f, 0}, Case{0.25f, 0}, Case{1, 1}, Case{-0.625f, -0.5f}, Case{-1, -1}}) {
        Controls controls;
        controls.Apply(InputEvent::OfPadAxis(3, PadAxis::LeftX, c.stick));
        controls.Apply(InputEvent::OfPadAxis(3, PadAxis::LeftY, c.stick));
        EXPECT_FLOAT_EQ(controls.values().horizontal, c.expected) << c.stick;
        EXPECT_FLOAT_EQ(controls.values().vertical, c.expected) << c.stick;
    }
    Controls controls;
    controls.Apply(InputEvent::OfPadAxis(3, PadAxis::LeftX, 1));
    controls.Apply(InputEvent::OfPadButton(Kind::PadButtonDown, 3, PadButton::DpadLeft));
    controls.Apply(InputEvent::OfPadButton(Kind::PadButtonDown, 3, PadButton::DpadUp));
    // The stick is still fully right here. Adding the two would give 0, so -1 shows that the d-pad
    // replaces the stick.
    EXPECT_EQ(controls.values().horizontal, -1);
    EXPECT_EQ(controls.values().vertical, 1);
}

TEST(ControlsTest, PadAJumpsWhileHeldAndClicksOnce) {
    Controls controls;
    controls.BeginFrame();
    controls.Apply(InputEvent::OfPadButton(Kind::PadButtonDown, 0, PadButton::A));
    EXPECT_TRUE(controls.values().jump);
    EXPECT_TRUE(controls.values().click);
    // No new event arrives in this frame: jump follows the held button, click only the moment it
    // went down.
    controls.BeginFrame();
    EXPECT_TRUE(controls.values().jump);
    EXPECT_FALSE(controls.values().click);
    controls.Apply(InputEvent::OfPadButton(Kind::PadButtonUp, 0, PadButton::A));
    EXPECT_FALSE(controls.values().jump);
}

TEST(ControlsTest, KeysAndPadsAddUpWithinRange) {
    Controls controls;
    Press(controls, Key::Right);
    // The key gives 1 and the stick -1, which sum to 0. With the stick moved to 1 the sum would be
    // 2, and it is held to 1.
    controls.Apply(InputEvent::OfPadAxis(1, PadAxis::LeftX, -1));
    EXPECT_EQ(controls.values().horizontal, 0);
    controls.Apply(InputEvent::OfPadAxis(1, PadAxis::LeftX, 1));
    EXPECT_EQ(controls.values().horizontal, 1);
}

TEST(ControlsTest, ARemovedPadAndALostFocusLetGoOfEverything) {
    Controls controls;
    Press(controls, Key::Right);
    Press(controls, Key::Space);
    controls.Apply(InputEvent::OfPadAxis(4, PadAxis::LeftY, 1));
    controls.Apply(InputEvent::OfPadButton(Kind::PadButtonDown, 5, PadButton::A));
    // A pad that is gone sends no more events, so its stick would stay at 1 for good if the
    // removal did not clear it.
    InputEvent removed{Kind::PadRemoved};
    removed.pad = 4;
    controls.Apply(removed);
    EXPECT_EQ(controls.values().vertical, 0);
    // Two sources still hold jump at this point, Space and the A button of pad 5. It turns false
    // only if losing focus lets go of both.
    controls.Apply({Kind::FocusLost});
    ControlValues v = controls.values();
    EXPECT_EQ(v.horizontal, 0);
    EXPECT_FALSE(v.jump);
}

}  // namespace

namespace {

// Releases are what the UI presses on: a key or pad button let go in this frame, once.
TEST(ControlsReleaseTest, AReleaseCountsInItsFrameOnlyAndOnlyAfterAHold) {
    Controls controls;
    controls.BeginFrame();
    controls.Apply(InputEvent::OfKey(Kind::KeyUp, Key::Tab));  // never held
    // An up event with no hold before it must not count as a release; otherwise the UI would act
    // on a press it never saw begin.
    controls.Apply(InputEvent::OfPadButton(Kind::PadButtonUp, 0, PadButton::A));
    EXPECT_FALSE(controls.KeyReleased(Key::Tab));
    EXPECT_FALSE(controls.PadReleased(PadButton::A));
    controls.Apply(InputEvent::OfKey(Kind::KeyDown, Key::Tab));
    controls.Apply(InputEvent::OfPadButton(Kind::PadButtonDown, 3, PadButton::B));
    EXPECT_TRUE(controls.KeyPressed(Key::Tab));
    // The question names no pad, so a button on pad 3 answers it as well as one on pad 0 would.
    EXPECT_TRUE(controls.PadPressed(PadButton::B));
    EXPECT_FALSE(controls.PadPressed(PadButton::A));
    controls.BeginFrame();
    controls.Apply(InputEvent::OfKey(Kind::KeyUp, Key::Tab));
    controls.Apply(InputEvent::OfPadButton(Kind::PadButtonUp, 3, PadButton::B));
    EXPECT_TRUE(controls.KeyReleased(Key::Tab));
    EXPECT_TRUE(controls.PadReleased(PadButton::B));
    EXPECT_FALSE(controls.PadPressed(PadButton::B));
    // Releases are cleared by the new frame just as presses are, so each is seen in a single
    // frame.
    controls.BeginFrame();
    EXPECT_FALSE(controls.KeyReleased(Key::Tab));
    EXPECT_FALSE(controls.PadReleased(PadButton::B));
}

}  // namespace
