// Everything the engine knows about input during a frame: the touch list, keys and pads as
// control values, and the screen the touches are measured on. The engine owns one and
// brings it up to date at the start of every frame; the game reads it and nothing else.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/input/detail/controls.h"
#include "engine/input/detail/input_script_player.h"
#include "engine/input/detail/touch_tracker.h"
#include "engine/input/input_event.h"

namespace engine {

// What the player last pressed or touched with.
enum class InputDevice { Touch, Keyboard, Pad };

class InputSystem {
  public:
    // Platform events since the last frame; they take effect when the next frame begins.
    void Queue(std::span<const InputEvent> events);
    void Queue(const InputEvent& event) { Queue(std::span(&event, 1)); }
    // Feeds the script's events frame by frame from now on; a screen it names replaces the
    // platform's for good, so its positions mean what they meant when it was written.
    void PlayScript(InputScript script);
    bool scriptFinished() const { return !script_ || script_->finished(); }

    // The drawable size of the window in pixels (ignored while a script names the screen).
    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // Called by the engine as a frame begins, with that frame's number and real length.
    void BeginFrame(uint64_t frame, double unscaledSeconds);

    std::span<const Touch> touches() const { return tracker_.touches(); }
    ControlValues controls() const { return controls_.values(); }
    bool KeyHeld(Key key) const { return controls_.KeyHeld(key); }
    bool KeyPressed(Key key) const { return controls_.KeyPressed(key); }
    bool KeyReleased(Key key) const { return controls_.KeyReleased(key); }
    bool PadPressed(PadButton button) const { return controls_.PadPressed(button); }
    bool PadReleased(PadButton button) const { return controls_.PadReleased(button); }
    // Touch until a key or pad is used; the latest press of any kind decides.
    InputDevice lastDevice() const { return lastDevice_; }

  private:
    void NoteDevice(const InputEvent& event);

    std::vector<InputEvent> queued_;
    InputDevice lastDevice_ = InputDevice::Touch;
    std::unique_ptr<InputScriptPlayer> script_;
    TouchTracker tracker_;
    Controls controls_;
    double now_ = 0;
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
    bool screenFromScript_ = false;
};

}  // namespace engine
