// Keyboard and gamepads read as the game's four control values: move, vertical, jump and
// click. Arrows or WASD move; Space, J, Up or W jump and hold; Enter or Space click; a pad's
// left stick or d-pad moves and its A button jumps and clicks.
#pragma once

#include <array>
#include <map>

#include "engine/input/control_values.h"
#include "engine/input/input_event.h"

namespace engine {

class Controls {
  public:
    // Stick travel below this counts as resting; the rest is rescaled to 0..1.
    static constexpr float kStickDeadZone = 0.25f;

    // Forgets this frame's presses; called before the frame's events are applied.
    void BeginFrame();
    // Key, pad and focus events; others are ignored.
    void Apply(const InputEvent& event);

    ControlValues values() const;
    bool KeyHeld(Key key) const { return keyHeld_[Index(key)]; }
    // Went down this frame (auto-repeat does not count).
    bool KeyPressed(Key key) const { return keyPressed_[Index(key)]; }
    // Came up this frame.
    bool KeyReleased(Key key) const { return keyReleased_[Index(key)]; }
    // On any pad, this frame.
    bool PadPressed(PadButton button) const;
    bool PadReleased(PadButton button) const;

  private:
    static constexpr size_t kKeys = static_cast<size_t>(Key::Tab) + 1;
    static constexpr size_t kButtons = static_cast<size_t>(PadButton::DpadRight) + 1;
    struct Pad {
        std::array<bool, kButtons> held{};
        std::array<bool, kButtons> pressed{};
        std::array<bool, kButtons> released{};
        float stickX = 0, stickY = 0;
        bool Held(PadButton b) const { return held[Index(b)]; }
        bool Pressed(PadButton b) const { return pressed[Index(b)]; }
    };
    // Out-of-range values read as Unknown rather than past the end.
    static size_t Index(Key key) {
        auto i = static_cast<size_t>(key);
        return i < kKeys ? i : 0;
    }
    static size_t Index(PadButton button) {
        auto i = static_cast<size_t>(button);
        return i < kButtons ? i : 0;
    }
    static float Axis(bool negative, bool positive) {
        return static_cast<float>(positive) - static_cast<float>(negative);
    }
    static float DeadZoned(float stick);

    std::array<bool, kKeys> keyHeld_{};
    std::array<bool, kKeys> keyPressed_{};
    std::array<bool, kKeys> keyReleased_{};
    std::map<int, Pad> pads_;
};

}  // namespace engine
