// Platform input as the engine passes it on: one shape for every backend and for scripts.
//
// Touch positions are screen pixels with the origin at the bottom-left corner and y pointing
// up, so a swipe upwards has a positive vertical delta. The mouse acts as one more finger.
#pragma once

#include <cstdint>

#include "engine/base/vector.h"

namespace engine {

enum class Key : uint8_t {
    Unknown,
    Escape,
    Left,
    Right,
    Up,
    Down,
    A,
    D,
    W,
    S,
    J,
    R,
    Space,
    Enter,
    C,
    F5,
    F11,
    Tab
};

enum class PadButton : uint8_t {
    Unknown,
    A,
    B,
    X,
    Y,
    Back,
    Start,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight
};

// Stick axes run -1..1 with y up.
enum class PadAxis : uint8_t { LeftX, LeftY };

// One finger of one touch device; the mouse and input scripts have devices of their own.
struct PointerId {
    static constexpr int64_t kMouseDevice = INT64_MIN;
    static constexpr int64_t kScriptDevice = INT64_MIN + 1;

    int64_t device = 0;
    int64_t finger = 0;
    bool operator==(const PointerId&) const = default;
};

struct InputEvent {
    enum class Kind : uint8_t {
        Quit,
        KeyDown,
        KeyUp,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        PadButtonDown,
        PadButtonUp,
        PadAxisMotion,
        PadRemoved,
        // The window lost the keyboard and pointer: whatever is held is let go.
        FocusLost,
        // The mouse moved with no button held (position), or left the window (none): what
        // it is over may show so, but it touches nothing.
        PointerHover,
        PointerLeft
    };
    Kind kind = Kind::Quit;
    Key key = Key::Unknown;
    bool repeat = false;

    PointerId pointer;
    Vector2 position;

    int pad = 0;
    PadButton button = PadButton::Unknown;
    PadAxis axis = PadAxis::LeftX;
    float value = 0;

    static InputEvent OfKey(Kind kind, Key key) { return {kind, key}; }
    static InputEvent OfTouch(Kind kind, PointerId pointer, Vector2 position = {}) {
        InputEvent e{kind};
        e.pointer = pointer;
        e.position = position;
        return e;
    }
    static InputEvent OfPadButton(Kind kind, int pad, PadButton button) {
        InputEvent e{kind};
        e.pad = pad;
        e.button = button;
        return e;
    }
    static InputEvent OfPadAxis(int pad, PadAxis axis, float value) {
        InputEvent e{Kind::PadAxisMotion};
        e.pad = pad;
        e.axis = axis;
        e.value = value;
        return e;
    }
};

}  // namespace engine
