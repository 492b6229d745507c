#include "engine/loop/step_interpolation.h"

#include <algorithm>

#include "engine/loop/engine.h"
#include "engine/scene/transform.h"

namespace engine {

StepInterpolation::~StepInterpolation() {
    if (registry_) registry_->Unregister(this);
}

void StepInterpolation::OnAttach() {
    registry_ = &Engine::Current().drawnPositions();
    registry_->Register(this);
    Reset();
}

void StepInterpolation::OnDetach() {
    if (registry_) registry_->Unregister(this);
    registry_ = nullptr;
    transform().ForgetDrawnPosition();
}

void StepInterpolation::Reset() {
    previous_ = current_ = transform().localPosition();
}

void StepInterpolation::Snap() {
    // Outside a step every move is taken as a teleport already. Inside one the object may
    // move on before the step ends: the history restarts at the step's end.
    if (Engine::Current().clock().inFixedStep()) snapAfterStep_ = true;
}

void DrawnPositions::Register(StepInterpolation* object) {
    objects_.push_back(object);
}

void DrawnPositions::Unregister(StepInterpolation* object) {
    objects_.erase(std::remove(objects_.begin(), objects_.end(), object), objects_.end());
}

void DrawnPositions::BeforeStep() {
    for (StepInterpolation* o : objects_) {
        if (o->transform().localPosition() != o->current_) o->Reset();
    }
}

void DrawnPositions::AfterStep() {
    for (StepInterpolation* o : objects_) {
        Vector3 now = o->transform().localPosition();
        o->previous_ = o->snapAfterStep_ ? now : o->current_;
        o->current_ = now;
        o->snapAfterStep_ = false;
    }
}

void DrawnPositions::PrepareFrame(float blend) {
    for (StepInterpolation* o : objects_) {
        if (o->transform().localPosition() != o->current_) o->Reset();
        o->transform().set_drawnLocalPosition(o->previous_ + (o->current_ - o->previous_) * blend);
    }
}

}  // namespace engine
