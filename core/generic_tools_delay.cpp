// GenericTools' delayed calls: routines on the shared host "delaygo".
#include <cmath>

#include "core/generic_tools.h"
#include "engine/loop/loop.h"
#include "engine/scene/scene.h"

namespace glimmer {

engine::Ref<GenericTools::DelayComponent> GenericTools::delayComponent;

void GenericTools::CreatDelayGO() {
    engine::Scene& scene = engine::Engine::Current().scene();
    engine::GameObject& go = scene.CreateObject("delaygo");
    scene.DontDestroyOnLoad(go);
    delayComponent = &go.AddComponent<DelayComponent>();
}

GenericTools::DelayComponent& GenericTools::Delay() {
    if (!delayComponent || delayComponent->gameObject().destroyRequested()) CreatDelayGO();
    return *delayComponent;
}

engine::Routine GenericTools::DelayFun_Cor(float delayTime, ProgressFunction delayingFun,
                                           Callback callBack) {
    float timer = 0;
    // "Not greater than 0" takes in NaN too.
    if (delayTime > 0) {
        if (!delayingFun) {
            co_await engine::WaitSeconds{delayTime};
        } else {
            // The time run so far is read from the clock, not summed in floats, and compared
            // as a plain wait compares it: both end in the same frame.
            double start = engine::Time::timeAsDouble();
            while (!engine::Time::HasPassed(start, delayTime)) {
                delayingFun(timer / delayTime);
                co_await engine::NextFrame{};
                timer = engine::Time::SecondsSince(start);
            }
        }
    }
    if (delayingFun) delayingFun(1.0f);
    if (callBack) callBack();
}

engine::Routine GenericTools::DelayFun_Cor(int frame, Callback callback) {
    while (frame > 0) {
        --frame;
        co_await engine::NextFrame{};
    }
    if (callback) callback();
}

engine::RoutineHandle GenericTools::DelayFun(float delayTime, ProgressFunction delayingFun,
                                             Callback callBack) {
    return Delay().StartRoutine(
        DelayFun_Cor(delayTime, std::move(delayingFun), std::move(callBack)));
}

engine::RoutineHandle GenericTools::DelayFun(int frame, Callback callback) {
    return Delay().StartRoutine(DelayFun_Cor(frame, std::move(callback)));
}

engine::RoutineHandle GenericTools::StartRoutine(engine::Routine routine) {
    return Delay().StartRoutine(std::move(routine));
}

void GenericTools::StopRoutine(engine::RoutineHandle cor) {
    // Without a host there is nothing to stop; making one now would be wasted, or wrong
    // while the scene is being torn down.
    if (!delayComponent) return;
    if (cor) {
        delayComponent->StopRoutine(cor);
    } else {
        delayComponent->StopAllRoutines();
    }
}

float GenericTools::TrapezoidF(float f, float side) {
    float a = 1 - side;
    if (f < side) return f * f * 0.5f / side / a;
    if (f > a) return 1 - (1 - f) * (1 - f) * 0.5f / side / a;
    return (f - side * 0.5f) / a;
}

float GenericTools::SShapeF(float f) {
    return f * f * (3 - 2 * f);
}

}  // namespace glimmer
