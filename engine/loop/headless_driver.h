// Drives the engine with a fixed frame time and no window, so a run repeats exactly.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/loop/engine.h"

namespace engine {

class HeadlessDriver {
  public:
    static constexpr double kDefaultFrameTime = 1.0 / 60.0;
    static constexpr uint32_t kDefaultSeed = 1;

    explicit HeadlessDriver(double frameTime = kDefaultFrameTime, uint32_t seed = kDefaultSeed);

    Engine& engine() { return engine_; }
    Scene& scene() { return engine_.scene(); }
    double frameTime() const { return frameTime_; }

    void StepFrame() { engine_.RunFrame(frameTime_); }
    void StepFrames(int count);
    // Steps until the condition holds, at most maxFrames; true when it held.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames);

  private:
    Engine engine_;
    double frameTime_;
};

}  // namespace engine
