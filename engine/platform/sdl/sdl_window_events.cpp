// A window's events through SDL: its queue translated, game controllers opened as they come,
// and the performance counter for the clock.
#include <utility>
#include <vector>

#include "engine/platform/sdl/sdl_events.h"
#include "engine/platform/sdl/sdl_window.h"

namespace engine {
namespace {

class SdlWindowEvents final : public PlatformEvents {
  public:
    explicit SdlWindowEvents(std::shared_ptr<SdlWindow> window)
        : window_(std::move(window)),
          start_(SDL_GetPerformanceCounter()),
          ticksPerSecond_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

    void PollEvents(std::vector<InputEvent>& out) override {
        SdlScreen screen = window_->Screen();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            controllers_.Track(event);
            TranslateSdlEvent(event, screen, out);
        }
    }

    PixelSize ScreenSize() const override { return window_->OutputSize(); }

    // The performance counter: frame lengths to the microsecond, not the millisecond.
    double Now() const override {
        return static_cast<double>(SDL_GetPerformanceCounter() - start_) / ticksPerSecond_;
    }

  private:
    std::shared_ptr<SdlWindow> window_;
    Uint64 start_;
    double ticksPerSecond_;
    // Closed before the window lets the controller subsystem go.
    SdlControllers controllers_;
};

}  // namespace

std::unique_ptr<PlatformEvents> MakeSdlEvents(std::shared_ptr<SdlWindow> window) {
    return std::make_unique<SdlWindowEvents>(std::move(window));
}

}  // namespace engine
