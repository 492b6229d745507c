#include "core/input_singleton.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/loop/loop.h"
#include "engine/scene/scene.h"

namespace glimmer {
namespace {

constexpr float kDeadZone = 50;
constexpr float kFullSwipe = 150;  // beyond the dead zone

// Rising linearly from 0 past the dead zone to 1 at 200 pixels, mirrored below zero. Inside
// the dead zone the axis keeps what an earlier touch gave it.
void Steer(float delta, float& axis) {
    if (delta > kDeadZone) {
        axis = std::min((delta - kDeadZone) / kFullSwipe, 1.0f);
    } else if (delta < -kDeadZone) {
        axis = -std::min((delta + kDeadZone) / -kFullSwipe, 1.0f);
    }
}

}  // namespace

engine::Ref<InputSingleton> InputSingleton::instance;

InputSingleton& InputSingleton::Instance() {
    engine::Engine& engine = engine::Engine::Current();
    if (!instance) {
        engine::GameObject& object = engine.scene().CreateObject("InputSingleton");
        InputSingleton& created = object.AddComponent<InputSingleton>();
        instance = &created;
        engine.scene().DontDestroyOnLoad(object);
        // After every frame's updates, including LateUpdate, so that the first reader of the
        // next frame, in a physics step or an update, samples afresh. A LateUpdate hook would
        // miss the frame the instance was made in, before its first-frame hook has run.
        engine.AddEndOfFrameListener([self = engine::Ref<InputSingleton>(&created)] {
            if (self) self->updateonce = false;
        });
    }
    InputSingleton& self = *instance;
    if (!self.updateonce || self.sampledFrame_ != engine::Time::frameCount()) {
        self.SampleTouches();
    }
    return self;
}

void InputSingleton::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void InputSingleton::SampleTouches() {
    const engine::InputSystem& input = engine::Engine::Current().input();
    input_lr = 0;
    input_ud = 0;
    input_jump = false;
    input_hold = false;
    input_click = false;
    const float middle = static_cast<float>(input.screenWidth() / 2);
    for (const engine::Touch& touch : input.touches()) {
        if (touch.rawPosition.x < middle) {
            if (touch.phase != engine::TouchPhase::Ended) {
                Steer(touch.position.x - touch.rawPosition.x, input_lr);
                Steer(touch.position.y - touch.rawPosition.y, input_ud);
            }
        } else {
            input_jump = true;
            input_hold = true;
        }
        if (touch.tapCount == 1 && touch.phase == engine::TouchPhase::Began) input_click = true;
    }
    const engine::ControlValues keys = input.controls();
    if (input_lr == 0) input_lr = keys.horizontal;
    if (input_ud == 0) input_ud = keys.vertical;
    input_jump = input_jump || keys.jump;
    input_hold = input_hold || keys.hold;
    input_click = input_click || keys.click;
    updateonce = true;
    sampledFrame_ = engine::Time::frameCount();
}

}  // namespace glimmer
