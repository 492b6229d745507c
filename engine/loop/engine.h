// The engine: one scene, its clocks and its routine scheduler, and the frame that runs them.
//
// One frame: input brought up to date; the first-frame hooks of new behaviours; 0..n physics
// steps (each: every FixedUpdate, then the trigger contacts); Update; the routines due this
// frame; LateUpdate; end-of-frame listeners; deferred destruction; a pending scene load;
// the drawn positions of interpolated objects; rendering.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/loop/scheduler.h"
#include "engine/loop/step_interpolation.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

namespace engine {

class Clock;

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the game's static code talks to; there is one at a time.
    static Engine& Current();
    static bool HasCurrent();

    Scene& scene() { return *scene_; }
    // The game reads time through Time (engine/loop/time.h).
    Clock& clock() { return *clock_; }
    Scheduler& scheduler() { return scheduler_; }
    PhysicsWorld& physics() { return physics_; }
    InputSystem& input() { return input_; }
    DrawnPositions& drawnPositions() { return drawnPositions_; }

    void RunFrame(double unscaledSeconds);

    void SetRenderer(std::function<void()> render) { render_ = std::move(render); }
    // Called every frame after LateUpdate (input resets its per-frame state here).
    void AddEndOfFrameListener(std::function<void()> listener);

    // Replaces the scene at the end of the current frame: every object not marked to
    // survive is destroyed, then the builder fills the scene anew.
    void LoadScene(std::function<void(Scene&)> builder);
    // Loads the last scene again.
    void ReloadScene();
    // Loads a scene at once, outside any frame (start-up and tests).
    void LoadSceneNow(std::function<void(Scene&)> builder);

  private:
    void CarryOutSceneLoad();

    std::unique_ptr<Clock> clock_;
    Scheduler scheduler_;
    PhysicsWorld physics_;  // before the scene: colliders leave it as the scene goes
    InputSystem input_;
    DrawnPositions drawnPositions_;  // before the scene, for the same reason
    std::unique_ptr<Scene> scene_;
    std::function<void()> render_;
    std::vector<std::function<void()>> endOfFrame_;
    std::function<void(Scene&)> sceneBuilder_;
    bool loadPending_ = false;
};

}  // namespace engine
