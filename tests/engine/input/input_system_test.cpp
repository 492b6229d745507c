/*
 * Queues one event per frame into an InputSystem and checks which device it then reports as the
 * last one used. The cases share one system and run in order, so an expected device may come from
 * an earlier event.
 */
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

}  // namespace
