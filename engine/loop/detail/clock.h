// The engine's clocks: scaled game time per frame and the fixed physics step.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // A frame longer than this is cut short so a stall does not run a burst of physics steps.
    static constexpr double kMaxFrameTime = 1.0 / 3.0;

    // Game time in seconds; inside a physics step, the time of that step.
    float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    double timeExact() const { return inFixedStep_ ? fixedTime_ : time_; }
    double frameTime() const { return time_; }
    // Scaled game time since start (a timeExact() reading).
    float SecondsSince(double start) const { return static_cast<float>(timeExact() - start); }
    // The game's durations are floats, good to one part in 2^23 (0.1f is a hair over 0.1, and
    // ten times 0.1f more so); seconds have passed once the time since start is that close.
    bool HasPassed(double start, double seconds) const {
        constexpr double kFloatPrecision = 1.0 / (1 << 23);
        return timeExact() - start >= seconds * (1 - kFloatPrecision);
    }
    // Scaled length of this frame; inside a physics step, the step length.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void set_timeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    uint64_t frameCount() const { return frameCount_; }
    uint64_t fixedStepCount() const { return fixedStepCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    // How far this frame's time is past the last physics step, in steps (0..1): the blend
    // between the last two physics states that the frame draws.
    float stepBlend() const;

    // Starts a frame of the given real length.
    void BeginFrame(double unscaledSeconds);
    // Enters the next physics step if one is due by now; false when none is.
    bool BeginFixedStepIfDue();
    void EndFixedStep() { inFixedStep_ = false; }

  private:
    double time_ = 0;
    double fixedTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = kFixedDeltaTime;
    float timeScale_ = 1;
    uint64_t frameCount_ = 0;
    uint64_t fixedStepCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
