/*
 * Folds keyboard and gamepad events into state that is read back as one set of control values. In
 * each frame BeginFrame clears the pressed and released marks, Apply takes the events in order,
 * and values() and the query methods then read the result. Held flags and stick positions outlive
 * the frame, since only a change sends an event. A pad enters the map with its first button or
 * axis event.
 */
#include "engine/input/detail/controls.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Controls::BeginFrame() {
    keyPressed_.fill(false);
    keyReleased_.fill(false);
    for (auto& [id, pad] : pads_) {
        pad.pressed.fill(false);
        pad.released.fill(false);
    }
}

void Controls::Apply(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::KeyDown:
            // Tested before the held flag is set, or no press would ever register. The repeat
            // check matters after FocusLost: the held flag is then clear, yet an auto-repeat must
            // not count as a new press.
            if (!event.repeat && !keyHeld_[Index(event.key)]) keyPressed_[Index(event.key)] = true;
            keyHeld_[Index(event.key)] = true;
            break;
        case Kind::KeyUp:
            // A release whose press is no longer on record, as after FocusLost, leaves no mark.
            if (keyHeld_[Index(event.key)]) keyReleased_[Index(event.key)] = true;
            keyHeld_[Index(event.key)] = false;
            break;
        case Kind::PadButtonDown: {
            Pad& pad = pads_[event.pad];
            size_t b = Index(event.button);
            if (!pad.held[b]) pad.pressed[b] = true;
            pad.held[b] = true;
            break;
        }
        case Kind::PadButtonUp: {
            Pad& pad = pads_[event.pad];
            size_t b = Index(event.button);
            if (pad.held[b]) pad.released[b] = true;
            pad.held[b] = false;
            break;
        }
        case Kind::PadAxisMotion: {
            // Clamping lets a NaN through, and it would then spoil the sums in values(), so
            // non-finite input reads as a stick at rest.
            float v = std::isfinite(event.value) ? std::clamp(event.value, -1.0f, 1.0f) : 0.0f;
            (event.axis == PadAxis::LeftX ? pads_[event.pad].stickX : pads_[event.pad].stickY) = v;
            break;
        }
        case Kind::PadRemoved:
            // Dropping the whole entry also drops its held buttons, so a pad unplugged in
            // mid-press does not keep jumping.
            pads_.erase(event.pad);
            break;
        case Kind::FocusLost:
            // A key let go while another window has the focus never reports its release.
            keyHeld_.fill(false);
            for (auto& [id, pad] : pads_) pad.held.fill(false);
            break;
        default:
            break;
    }
}

bool Controls::PadPressed(PadButton button) const {
    return std::any_of(pads_.begin(), pads_.end(),
                       [button](const auto& entry) { return entry.second.Pressed(button); });
}

bool Controls::PadReleased(PadButton button) const {
    return std::any_of(pads_.begin(), pads_.end(), [button](const auto& entry) {
        return entry.second.released[Index(button)];
    });
}

float Controls::DeadZoned(float stick) {
    float magnitude = std::abs(stick);
    if (magnitude <= kStickDeadZone) return 0;
    // Rescaled so that output starts from 0 at the edge of the dead zone instead of leaping to
    // 0.25: a stick at 0.625 gives 0.375 / 0.75 = 0.5.
    return std::copysign((magnitude - kStickDeadZone) / (1 - kStickDeadZone), stick);
}

ControlValues Controls::values() const {
    ControlValues v;
    v.horizontal =
        Axis(KeyHeld(Key::Left) || KeyHeld(Key::A), KeyHeld(Key::Right) || KeyHeld(Key::D));
    v.vertical = Axis(KeyHeld(Key::Down) || KeyHeld(Key::S), KeyHeld(Key::Up) || KeyHeld(Key::W));
    // Up and W jump too: a new player reaches for them first.
    v.hold = KeyHeld(Key::Space) || KeyHeld(Key::J);
    v.jump = v.hold || KeyHeld(Key::Up) || KeyHeld(Key::W);
    v.click = KeyPressed(Key::Enter) || KeyPressed(Key::Space);
    for (const auto& [id, pad] : pads_) {
        float dpadX = Axis(pad.Held(PadButton::DpadLeft), pad.Held(PadButton::DpadRight));
        float dpadY = Axis(pad.Held(PadButton::DpadDown), pad.Held(PadButton::DpadUp));
        // The d-pad overrides the stick of the same pad; opposite directions held together cancel
        // to 0 and let the stick through.
        v.horizontal += dpadX != 0 ? dpadX : DeadZoned(pad.stickX);
        v.vertical += dpadY != 0 ? dpadY : DeadZoned(pad.stickY);
        v.jump = v.jump || pad.Held(PadButton::A);
        v.hold = v.hold || pad.Held(PadButton::A);
        v.click = v.click || pad.Pressed(PadButton::A);
    }
    // Keyboard and pads add up, so a right key plus a full right stick makes 2 and is cut to 1.
    v.horizontal = std::clamp(v.horizontal, -1.0f, 1.0f);
    v.vertical = std::clamp(v.vertical, -1.0f, 1.0f);
    return v;
}

}  // namespace engine
