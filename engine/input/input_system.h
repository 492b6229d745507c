// Everything the engine knows about input during a frame: the touch list, keys and pads as
// control values, and the screen the touches are measured on. The engine owns one and
// brings it up to date at the start of every frame; the game reads it and nothing else.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/input/control_values.h"
#include "engine/input/input_event.h"
#include "engine/input/input_script.h"
#include "engine/input/touch.h"

namespace engine {

// What the player last pressed or touched with.
enum class InputDevice { Touch, Keyboard, Pad };

class InputSystem {
  public:
    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Platform events since the last frame; they take effect when the next frame begins.
    void Queue(std::span<const InputEvent> events);
    void Queue(const InputEvent& event) { Queue(std::span(&event, 1)); }
    // Feeds the script's events frame by frame from now on; a screen it names replaces the
    // platform's for good, so its positions mean what they meant when it was written.
    void PlayScript(InputScript script);
    bool scriptFinished() const;

    // The drawable size of the window in pixels (ignored while a script names the screen).
    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // Called by the engine as a frame begins, with that frame's number and real length.
    void BeginFrame(uint64_t frame, double unscaledSeconds);

    std::span<const Touch> touches() const;
    ControlValues controls() const;
    bool KeyHeld(Key key) const;
    bool KeyPressed(Key key) const;
    bool KeyReleased(Key key) const;
    bool PadPressed(PadButton button) const;
    bool PadReleased(PadButton button) const;
    // Touch until a key or pad is used; the latest press of any kind decides.
    InputDevice lastDevice() const { return lastDevice_; }
    // Where the mouse rests with no button held, in screen pixels; none while it is pressed,
    // away from the window, or once the window lost the pointer.
    const std::optional<Vector2>& hover() const { return hover_; }

  private:
    void NoteDevice(const InputEvent& event);
    void NoteHover(const InputEvent& event);

    // The touch tracker, the keys and pads, and the script playing.
    struct Devices;
    std::unique_ptr<Devices> devices_;
    std::vector<InputEvent> queued_;
    InputDevice lastDevice_ = InputDevice::Touch;
    std::optional<Vector2> hover_;
    double now_ = 0;
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
    bool screenFromScript_ = false;
};

}  // namespace engine
