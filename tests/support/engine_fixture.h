// The shared headless fixture: a fresh engine per test, stepped frame by frame at 60 fps, with
// keys and taps given through the engine's input as the devices give them.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input.h"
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
    // The key goes down or up; the next frame reads it.
    void Press(engine::Key key) {
        engine().input().Queue(engine::InputEvent::OfKey(engine::InputEvent::Kind::KeyDown, key));
    }
    void Release(engine::Key key) {
        engine().input().Queue(engine::InputEvent::OfKey(engine::InputEvent::Kind::KeyUp, key));
    }
    // Down for one frame, then up, then framesAfter frames for what the key started.
    void Tap(engine::Key key, int framesAfter = 1) {
        Press(key);
        StepFrame();
        Release(key);
        StepFrames(framesAfter);
    }
    // A touch (or a click) down at a screen pixel for framesHeld frames, then up for one.
    void TapPointer(engine::PointerId pointer, engine::Vector2 pixel, int framesHeld = 1) {
        using Kind = engine::InputEvent::Kind;
        engine().input().Queue(engine::InputEvent::OfTouch(Kind::TouchDown, pointer, pixel));
        StepFrames(framesHeld);
        engine().input().Queue(engine::InputEvent::OfTouch(Kind::TouchUp, pointer, pixel));
        StepFrame();
    }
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
