// The seam between the engine and a platform's events and clock: what the player did, where on
// the screen, and when. Drawing has a seam of its own (engine/render/render_backend.h); the
// platform's window implements both (engine/platform/video.h opens it).
#pragma once

#include <vector>

#include "engine/base/pixel_size.h"
#include "engine/input/input_event.h"

namespace engine {

class PlatformEvents {
  public:
    virtual ~PlatformEvents() = default;

    // Appends what the platform reported since the last call.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    // What the events' positions are measured in: the window's drawable area in pixels.
    virtual PixelSize ScreenSize() const = 0;
    // Seconds since the platform opened.
    virtual double Now() const = 0;
};

}  // namespace engine
