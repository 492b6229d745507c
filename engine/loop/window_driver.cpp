#include "engine/loop/window_driver.h"

#include <chrono>
#include <thread>

namespace engine {

WindowDriver::WindowDriver(Engine& engine, RenderBackend& backend, double framesPerSecond)
    : engine_(engine),
      backend_(backend),
      frameSeconds_(1.0 / framesPerSecond),
      quitRule_([](const std::vector<InputEvent>& events) {
          for (const InputEvent& e : events) {
              if (e.kind == InputEvent::Kind::Quit) return true;
          }
          return false;
      }) {}

void WindowDriver::Run(std::optional<int64_t> maxFrames) {
    using Clock = std::chrono::steady_clock;
    const auto budget =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds_));
    std::vector<InputEvent> events;
    double last = backend_.Now();
    // Deadlines follow one another, so time lost to one frame's wake-up is not lost to the
    // rate; after a stall the schedule starts afresh instead of racing to catch up.
    auto deadline = Clock::now();
    for (int64_t frame = 0; !maxFrames || frame < *maxFrames; ++frame) {
        events.clear();
        backend_.PollEvents(events);
        if (quitRule_(events)) break;
        engine_.input().Queue(events);
        PixelSize screen = backend_.OutputSize();
        engine_.input().SetScreenSize(screen.width, screen.height);
        double now = backend_.Now();
        engine_.RunFrame(now - last);
        last = now;
        // Without vsync the loop would spin a core; hold it to the frame rate.
        deadline += budget;
        auto woken = Clock::now();
        if (woken > deadline + budget) deadline = woken;
        std::this_thread::sleep_until(deadline);
    }
}

}  // namespace engine
