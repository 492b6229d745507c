// Drives the engine from a window: the platform's events and its clock, one frame at a time,
// held to a frame rate. The windowed counterpart of HeadlessDriver.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/loop/engine.h"
#include "engine/render/render_backend.h"

namespace engine {

class WindowDriver {
  public:
    // Whether the events of a frame ask the program to end.
    using QuitRule = std::function<bool(const std::vector<InputEvent>&)>;

    WindowDriver(Engine& engine, RenderBackend& backend, double framesPerSecond);

    // By default only the window's close ends the run.
    void SetQuitRule(QuitRule rule) { quitRule_ = std::move(rule); }
    // Runs frames until the quit rule holds, or maxFrames have run when given.
    void Run(std::optional<int64_t> maxFrames = std::nullopt);

  private:
    Engine& engine_;
    RenderBackend& backend_;
    double frameSeconds_;
    QuitRule quitRule_;
};

}  // namespace engine
