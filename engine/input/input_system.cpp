/*
 * Collects events in queued_ and, once per frame, passes each one to the controls, the touch
 * tracker and NoteDevice. Script events go through the same queue, so the code behind it treats
 * them like platform input.
 */
#include "engine/input/input_system.h"

#include <cmath>

namespace engine {

void InputSystem::Queue(std::span<const InputEvent> events) {
    queued_.insert(queued_.end(), events.begin(), events.end());
}

void InputSystem::PlayScript(InputScript script) {
    // A script without a screen leaves the current size and screenFromScript_ as they are.
    if (script.screen) {
        screenWidth_ = script.screen->width;
        screenHeight_ = script.screen->height;
        screenFromScript_ = true;
    }
    script_ = std::make_unique<InputScriptPlayer>(std::move(script));
}

void InputSystem::SetScreenSize(int width, int height) {
    if (screenFromScript_ || width <= 0 || height <= 0) return;
    screenWidth_ = width;
    screenHeight_ = height;
}

void InputSystem::NoteDevice(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::KeyDown:
            lastDevice_ = InputDevice::Keyboard;
            break;
        case Kind::TouchDown:
            lastDevice_ = InputDevice::Touch;
            break;
        case Kind::PadButtonDown:
            lastDevice_ = InputDevice::Pad;
            break;
        case Kind::PadAxisMotion:
            // A resting stick drifts: only a real push counts.
            if (std::abs(event.value) > Controls::kStickDeadZone) lastDevice_ = InputDevice::Pad;
            break;
        // Releases, touch moves and lost focus do not change the device.
        default:
            break;
    }
}

void InputSystem::BeginFrame(uint64_t frame, double unscaledSeconds) {
    // Sums real frame lengths, so tap timing does not follow the game's time scale.
    now_ += unscaledSeconds;
    if (script_) script_->EventsFor(frame, queued_);
    controls_.BeginFrame();
    for (const InputEvent& event : queued_) {
        controls_.Apply(event);
        tracker_.Queue(event);
        NoteDevice(event);
    }
    queued_.clear();
    // Runs after the loop so that this frame's touch events already show in this frame's touches.
    tracker_.BeginFrame(now_);
}

}  // namespace engine
