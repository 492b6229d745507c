/*
 * Collects input events between frames and applies them together when a frame begins. Queue only
 * appends to queued_; BeginFrame lets the playing script add to the same queue, then passes each
 * event in order to the controls, the touch tracker, and the last-device and hover notes. The
 * touch, key and pad getters forward to the objects held in Devices.
 */
#include "engine/input/input_system.h"

#include <cmath>

#include "engine/input/detail/controls.h"
#include "engine/input/detail/input_script_player.h"
#include "engine/input/detail/touch_tracker.h"

namespace engine {

struct InputSystem::Devices {
    // Null until PlayScript is called; a later call replaces the script that was playing.
    std::unique_ptr<InputScriptPlayer> script;
    TouchTracker tracker;
    Controls controls;
};

InputSystem::InputSystem() : devices_(std::make_unique<Devices>()) {
    // Room for a busy frame's events from the start, so the first key pressed in play (the
    // queue's first event) allocates nothing.
    queued_.reserve(64);
}
// Defined here because unique_ptr needs the complete Devices type to delete it.
InputSystem::~InputSystem() = default;

bool InputSystem::scriptFinished() const {
    // Having no script counts as finished.
    return !devices_->script || devices_->script->finished();
}
std::span<const Touch> InputSystem::touches() const {
    return devices_->tracker.touches();
}
ControlValues InputSystem::controls() const {
    return devices_->controls.values();
}
bool InputSystem::KeyHeld(Key key) const {
    return devices_->controls.KeyHeld(key);
}
bool InputSystem::KeyPressed(Key key) const {
    return devices_->controls.KeyPressed(key);
}
bool InputSystem::KeyReleased(Key key) const {
    return devices_->controls.KeyReleased(key);
}
bool InputSystem::PadPressed(PadButton button) const {
    return devices_->controls.PadPressed(button);
}
bool InputSystem::PadReleased(PadButton button) const {
    return devices_->controls.PadReleased(button);
}

void InputSystem::Queue(std::span<const InputEvent> events) {
    queued_.insert(queued_.end(), events.begin(), events.end());
}

void InputSystem::PlayScript(InputScript script) {
    // The screen is read before the script is moved into the player. A later script that names no
    // screen keeps the size set by an earlier one, since screenFromScript_ is never cleared.
    if (script.screen) {
        screenWidth_ = script.screen->width;
        screenHeight_ = script.screen->height;
        screenFromScript_ = true;
    }
    devices_->script = std::make_unique<InputScriptPlayer>(std::move(script));
}

void InputSystem::SetScreenSize(int width, int height) {
    // A width or height of zero or less is ignored, so the last usable size stays.
    if (screenFromScript_ || width <= 0 || height <= 0) return;
    screenWidth_ = width;
    screenHeight_ = height;
}

// Releases and touch moves change nothing. With several presses in one frame the last in the queue
// wins.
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
        default:
            break;
    }
}

void InputSystem::NoteHover(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    if (event.kind == Kind::PointerHover) {
        hover_ = event.position;
    } else if (event.kind == Kind::PointerLeft || event.kind == Kind::FocusLost ||
               event.kind == Kind::TouchDown) {
        hover_.reset();
    }
}

void InputSystem::BeginFrame(uint64_t frame, double unscaledSeconds) {
    now_ += unscaledSeconds;
    if (devices_->script) devices_->script->EventsFor(frame, queued_);
    devices_->controls.BeginFrame();
    for (const InputEvent& event : queued_) {
        devices_->controls.Apply(event);
        devices_->tracker.Queue(event);
        NoteDevice(event);
        NoteHover(event);
    }
    // Without this the same events would be applied again next frame. Clearing keeps the vector's
    // capacity, so the room reserved in the constructor is reused.
    queued_.clear();
    devices_->tracker.BeginFrame(now_);
}

}  // namespace engine
