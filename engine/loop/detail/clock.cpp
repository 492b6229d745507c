#include "engine/loop/detail/clock.h"

#include <algorithm>

namespace engine {

void Clock::BeginFrame(double unscaledSeconds) {
    double real = std::clamp(unscaledSeconds, 0.0, kMaxFrameTime);
    unscaledDeltaTime_ = static_cast<float>(real);
    deltaTime_ = static_cast<float>(real * timeScale_);
    time_ += real * timeScale_;
    ++frameCount_;
}

bool Clock::BeginFixedStepIfDue() {
    // The tolerance keeps steps that fall on a frame boundary (0.1 s at 60 fps) from slipping
    // to the next frame through rounding.
    constexpr double kTolerance = 1e-9;
    if (fixedTime_ + fixedDeltaTime_ > time_ + kTolerance) return false;
    fixedTime_ += fixedDeltaTime_;
    ++fixedStepCount_;
    inFixedStep_ = true;
    return true;
}

float Clock::stepBlend() const {
    // A step taken within the tolerance of the frame's end lies a hair past the frame time.
    return static_cast<float>(std::clamp((time_ - fixedTime_) / fixedDeltaTime_, 0.0, 1.0));
}

}  // namespace engine
