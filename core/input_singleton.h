// InputSingleton: the game's four control values, sampled from the touches (and keys and
// pads) at most once per frame however many readers ask.
//
// Touches: a swipe on the left half of the screen steers (50-pixel dead zone, full at 200),
// any touch on the right half jumps, a fresh single tap anywhere clicks. Keys and pads only
// fill in what the touches leave at rest; they never change what a touch produces.
#pragma once

#include <cstdint>

#include "engine/scene/scene.h"

namespace glimmer {

class InputSingleton : public engine::Behaviour {
  public:
    // The one instance, created on first use on a scene object "InputSingleton" that
    // survives scene loads; sampled first if this frame has not been sampled yet.
    static InputSingleton& Instance();

    float LR() const { return input_lr; }
    float UD() const { return input_ud; }
    bool Jump() const { return input_jump; }
    // Jump without the keys that also steer up: what the pledge fills on, so that steering it
    // up with the arrows or W does not fill it.
    bool Hold() const { return input_hold; }
    bool Click() const { return input_click; }

  protected:
    void OnDestroy() override;

  private:
    void SampleTouches();

    static engine::Ref<InputSingleton> instance;

    bool updateonce = false;
    float input_lr = 0;
    float input_ud = 0;
    bool input_jump = false;
    bool input_hold = false;
    bool input_click = false;
    // The frame of the last sample: a sample taken between frames does not count for the next.
    uint64_t sampledFrame_ = 0;
};

}  // namespace glimmer
