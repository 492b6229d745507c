/*
 * Advances an engine by a constant frame time, for a set number of frames or until a condition
 * holds.
 */
#include "engine/loop/headless_driver.h"

#include "engine/base/random.h"

namespace engine {

HeadlessDriver::HeadlessDriver(double frameTime, uint32_t seed) : frameTime_(frameTime) {
    Random::Seed(seed);
}

void HeadlessDriver::StepFrames(int count) {
    for (int i = 0; i < count; ++i) StepFrame();
}

bool HeadlessDriver::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Asked before each frame and once after the last: with maxFrames 3, up to four times.
        if (condition()) return true;
        StepFrame();
    }
    return condition();
}

}  // namespace engine
