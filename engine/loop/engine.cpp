/*
 * Runs the game one frame at a time. RunFrame advances the clock first, so that input, physics
 * steps, scene updates, routines and drawing all follow the new time. LoadScene and ReloadScene
 * only leave a request, which RunFrame carries out after destroyed objects are flushed.
 */
#include "engine/loop/engine.h"

#include <cassert>

#include "engine/loop/detail/clock.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine()
    : clock_(std::make_unique<Clock>()),
      scheduler_(*clock_),
      scene_(std::make_unique<Scene>(scheduler_)) {
    assert(!g_current && "only one engine at a time");
    g_current = this;
}

Engine::~Engine() {
    // Behaviours' destroy hooks still reach the engine, and its scene, through Current().
    scene_->DestroyEverything();
    scene_.reset();
    scheduler_.StopAll();
    g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::AddEndOfFrameListener(std::function<void()> listener) {
    endOfFrame_.push_back(std::move(listener));
}

void Engine::RunFrame(double unscaledSeconds) {
    clock_->BeginFrame(unscaledSeconds);
    // The clock has already counted this frame, so the first one is number 1, as in input scripts.
    // Its real time is capped: a 2 s stall reaches input as a third of a second.
    input_.BeginFrame(clock_->frameCount(), clock_->unscaledDeltaTime());
    scene_->RunStarts();
    // From time zero, a 0.05 s frame runs two 0.02 s steps; the remaining 0.01 s gives a blend of
    // 0.5.
    while (clock_->BeginFixedStepIfDue()) {
        drawnPositions_.BeforeStep();
        scene_->FixedUpdate();
        physics_.Step();
        drawnPositions_.AfterStep();
        clock_->EndFixedStep();
        // Objects made during the step get their first-frame hook before the next one.
        scene_->RunStarts();
    }
    scene_->Update();
    scheduler_.Step();
    scene_->LateUpdate();
    for (auto& listener : endOfFrame_) listener();
    scene_->FlushDestroyed();
    if (loadPending_) CarryOutSceneLoad();
    drawnPositions_.PrepareFrame(clock_->stepBlend());
    if (render_) render_();
}

void Engine::LoadScene(std::function<void(Scene&)> builder) {
    sceneBuilder_ = std::move(builder);
    loadPending_ = true;
}

void Engine::ReloadScene() {
    // Does nothing when no scene builder was ever given.
    loadPending_ = static_cast<bool>(sceneBuilder_);
}

void Engine::LoadSceneNow(std::function<void(Scene&)> builder) {
    sceneBuilder_ = std::move(builder);
    CarryOutSceneLoad();
}

void Engine::CarryOutSceneLoad() {
    loadPending_ = false;
    scene_->Unload();
    if (sceneBuilder_) sceneBuilder_(*scene_);
}

}  // namespace engine
