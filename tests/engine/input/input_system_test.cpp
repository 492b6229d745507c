#include "engine/input/input_system.h"

#include <gtest/gtest.h>

namespace {

using engine::InputDevice;
using engine::InputEvent;
using Kind = InputEvent::Kind;

// The guide lines name the controls of the device the player used last.
TEST(InputSystemTest, TheLastDeviceIsTheOneLastPressedAndARestingStickIsNotAPress) {
    engine::InputSystem input;
    EXPECT_EQ(input.lastDevice(), InputDevice::Touch);
    struct Case {
        InputEvent event;
        InputDevice after;
    };
    // A stick at 0.1 leaves the keyboard in place, while -0.9 is a real push, whatever its sign.
    // Letting go of a key is not a press, so the pad stays.
    const Case cases[] = {
        {InputEvent::OfKey(Kind::KeyDown, engine::Key::Left), InputDevice::Keyboard},
        {InputEvent::OfPadAxis(0, engine::PadAxis::LeftX, 0.1f), InputDevice::Keyboard},
        {InputEvent::OfPadAxis(0, engine::PadAxis::LeftX, -0.9f), InputDevice::Pad},
        {InputEvent::OfKey(Kind::KeyUp, engine::Key::Left), InputDevice::Pad},
        {InputEvent::OfTouch(Kind::TouchDown, {1, 1}, {10, 10}), InputDevice::Touch},
        {InputEvent::OfPadButton(Kind::PadButtonDown, 0, engine::PadButton::A), InputDevice::Pad},
    };
    uint64_t frame = 1;
    for (const Case& c : cases) {
        input.Queue(c.event);
        input.BeginFrame(frame++, 1.0 / 60);
        EXPECT_EQ(input.lastDevice(), c.after) << frame;
    }
}

// Touches are measured on the screen the platform reports, as long as it has a size.
TEST(InputSystemTest, TheScreenTakesAnySizeThatHasOne) {
    struct Case {
        int width, height;
        int takenWidth, takenHeight;
    };
    const Case cases[] = {
        {800, 600, 800, 600}, {1, 1, 1, 1},          {0, 600, 1920, 1080},
        {800, 0, 1920, 1080}, {-5, 600, 1920, 1080}, {800, -1, 1920, 1080},
    };
    for (const Case& c : cases) {
        engine::InputSystem input;
        input.SetScreenSize(c.width, c.height);
        EXPECT_EQ(input.screenWidth(), c.takenWidth) << c.width << " x " << c.height;
        EXPECT_EQ(input.screenHeight(), c.takenHeight) << c.width << " x " << c.height;
    }
}

// Taps are timed on the frames' real lengths: a second tap soon after the first counts two,
// one a second later starts again at one.
TEST(InputSystemTest, TapsAreTimedOnTheFramesRealLengths) {
    struct Case {
        double pause;
        int tapCount;
    };
    for (const Case& c : {Case{0.1, 2}, Case{1.0, 1}}) {
        engine::InputSystem input;
        const engine::PointerId finger{1, 1};
        uint64_t frame = 1;
        auto runFrame = [&](double seconds) { input.BeginFrame(frame++, seconds); };
        input.Queue(InputEvent::OfTouch(Kind::TouchDown, finger, {10, 10}));
        runFrame(1.0 / 60);
        input.Queue(InputEvent::OfTouch(Kind::TouchUp, finger, {10, 10}));
        runFrame(1.0 / 60);
        runFrame(c.pause);
        input.Queue(InputEvent::OfTouch(Kind::TouchDown, finger, {10, 10}));
        runFrame(1.0 / 60);
        ASSERT_EQ(input.touches().size(), 1u) << c.pause;
        EXPECT_EQ(input.touches()[0].tapCount, c.tapCount) << c.pause;
    }
}

}  // namespace
