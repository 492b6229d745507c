// Drives the engine from a window: the platform's events and its clock, one frame at a time,
// held to a frame rate. The windowed counterpart of HeadlessDriver.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/loop/engine.h"
#include "engine/platform/events.h"

namespace engine {

class WindowDriver {
  public:
    using SteadyClock = std::chrono::steady_clock;
    // Whether the events of a frame ask the program to end.
    using QuitRule = std::function<bool(const std::vector<InputEvent>&)>;
    // Waits until the given moment.
    using Sleeper = std::function<void(SteadyClock::time_point)>;

    WindowDriver(Engine& engine, PlatformEvents& platform, double framesPerSecond);

    // By default only the window's close ends the run.
    void SetQuitRule(QuitRule rule) { quitRule_ = std::move(rule); }
    // By default the thread sleeps; tests record the deadlines instead.
    void SetSleeper(Sleeper sleeper) { sleeper_ = std::move(sleeper); }

    // The deadline after last: one frame later, or woken itself when the loop has fallen more
    // than a frame behind, so after a stall the schedule starts afresh instead of racing.
    static SteadyClock::time_point NextDeadline(SteadyClock::time_point last,
                                                SteadyClock::time_point woken,
                                                SteadyClock::duration frame);
    // Runs frames until the quit rule holds, or maxFrames have run when given.
    void Run(std::optional<int64_t> maxFrames = std::nullopt);
    // One frame: the platform's events, then the engine's frame over the time since the last
    // one; false, with no frame run, when the events ask to end. For a platform that calls the
    // frames itself (a page).
    bool Step();

  private:
    Engine& engine_;
    PlatformEvents& platform_;
    double frameSeconds_;
    QuitRule quitRule_;
    Sleeper sleeper_;
    std::vector<InputEvent> events_;
    double last_;  // when the last frame ran, on the platform's clock
};

}  // namespace engine
