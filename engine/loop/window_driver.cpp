/*
 * Runs engine frames from the platform's events and clock, held to a rate. Step carries one frame
 * from polled events through input to the engine, and Run repeats it, waiting for a deadline after
 * each. Frame lengths come from the platform's clock, deadlines from the steady clock.
 */
#include "engine/loop/window_driver.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/base/log.h"

namespace engine {

using SteadyClock = WindowDriver::SteadyClock;

WindowDriver::WindowDriver(Engine& engine, PlatformEvents& platform, double framesPerSecond)
    : engine_(engine),
      platform_(platform),
      frameSeconds_(1.0 / framesPerSecond),
      quitRule_([](const std::vector<InputEvent>& events) {
          for (const InputEvent& e : events) {
              if (e.kind == InputEvent::Kind::Quit) return true;
          }
          return false;
      }),
      sleeper_([](SteadyClock::time_point until) { std::this_thread::sleep_until(until); }),
      last_(platform.Now()) {}

bool WindowDriver::Step() {
    events_.clear();
    platform_.PollEvents(events_);
    // Asked before anything is queued: on quitting, the input sees none of these events and last_
    // stays as it was.
    if (quitRule_(events_)) return false;
    engine_.input().Queue(events_);
    PixelSize screen = platform_.ScreenSize();
    engine_.input().SetScreenSize(screen.width, screen.height);
    double now = platform_.Now();
    engine_.RunFrame(now - last_);
    last_ = now;
    return true;
}

SteadyClock::time_point WindowDriver::NextDeadline(SteadyClock::time_point last,
                                                   SteadyClock::time_point woken,
                                                   SteadyClock::duration frame) {
    // With last at 0 ms and a 20 ms frame, next is 20. Waking at 35 still gives 20, already past,
    // so the lost time is caught up; waking at 45 is beyond 40 and gives 45.
    SteadyClock::time_point next = last + frame;
    return woken > next + frame ? woken : next;
}

void WindowDriver::Run(std::optional<int64_t> maxFrames) {
    const auto budget = std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::duration<double>(frameSeconds_));
    // Time spent between construction and this call must not count into the first frame's length.
    last_ = platform_.Now();
    // Deadlines follow one another, so time lost to one frame's wake-up is not lost to the
    // rate.
    auto deadline = SteadyClock::now();
    const double firstFrame = last_;
    int64_t frame = 0;
    for (; !maxFrames || frame < *maxFrames; ++frame) {
        // Leaving here skips the increment, so the step that quit is not counted as a frame in the
        // rate below.
        if (!Step()) break;
        // Without vsync the loop would spin a core; hold it to the frame rate.
        deadline = NextDeadline(deadline, SteadyClock::now(), budget);
        sleeper_(deadline);
    }
    // The rate the run held, for whoever measures it.
    double seconds = platform_.Now() - firstFrame;
    if (frame > 0 && seconds > 0) {
        char line[96];
        std::snprintf(line, sizeof line, "%lld frames in %.3f s: %.2f frames per second",
                      static_cast<long long>(frame), seconds, static_cast<double>(frame) / seconds);
        Log::Info(line);
    }
}

}  // namespace engine
