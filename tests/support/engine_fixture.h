// The shared headless fixture: a fresh engine per test, stepped frame by frame at 60 fps.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/loop/headless_driver.h"
#include "engine/scene/scene.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
  protected:
    EngineTest() : driver_(std::make_unique<engine::HeadlessDriver>()) {}

    engine::HeadlessDriver& driver() { return *driver_; }
    engine::Engine& engine() { return driver_->engine(); }
    engine::Scene& scene() { return driver_->scene(); }
    void StepFrame() { driver_->StepFrame(); }
    void StepFrames(int n) { driver_->StepFrames(n); }
    // A fresh engine stepped at another frame time; before anything is built.
    void UseFrameTime(double seconds) {
        driver_.reset();  // one engine at a time
        driver_ = std::make_unique<engine::HeadlessDriver>(seconds);
    }
    // Ends the engine early, running every destroy hook, as quitting the game does.
    void ShutDownEngine() { driver_.reset(); }

  private:
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

}  // namespace testing_support
