#include "engine/loop/step_interpolation.h"

#include <algorithm>

#include "engine/loop/detail/clock.h"
#include "engine/loop/engine.h"
#include "engine/scene/transform.h"

namespace engine {

StepInterpolation::~StepInterpolation() {
    if (registry_) registry_->Unregister(this);
}

void StepInterpolation::OnAttach() {
    registry_ = &Engine::Current().drawnPositions();
    registry_->Register(this);
    transform().set_moveListener(this);
    Reset();
}

void StepInterpolation::OnDetach() {
    if (registry_) registry_->Unregister(this);
    registry_ = nullptr;
    if (transform().moveListener() == this) transform().set_moveListener(nullptr);
    transform().ForgetDrawnPosition();
}

void StepInterpolation::LocalPositionSet() {
    if (!moving_ && registry_) registry_->Wake(this);
}

bool StepInterpolation::Settled() const {
    // Asked after the frame's pass, which has made current_ the local position.
    return !snapAfterStep_ && previous_ == current_ && transform().drawnLocalPosition() == current_;
}

void StepInterpolation::Reset() {
    previous_ = current_ = transform().localPosition();
}

void StepInterpolation::Snap() {
    // Outside a step every move is taken as a teleport already. Inside one the object may
    // move on before the step ends: the history restarts at the step's end.
    if (Engine::Current().clock().inFixedStep()) {
        snapAfterStep_ = true;
        if (!moving_ && registry_) registry_->Wake(this);
    }
}

void DrawnPositions::Register(StepInterpolation* object) {
    Wake(object);
}

void DrawnPositions::Unregister(StepInterpolation* object) {
    if (!object->moving_) return;
    object->moving_ = false;
    moving_.erase(std::remove(moving_.begin(), moving_.end(), object), moving_.end());
}

void DrawnPositions::Wake(StepInterpolation* object) {
    if (object->moving_) return;
    object->moving_ = true;
    moving_.push_back(object);
}

void DrawnPositions::BeforeStep() {
    for (StepInterpolation* o : moving_) {
        if (o->transform().localPosition() != o->current_) o->Reset();
    }
}

void DrawnPositions::AfterStep() {
    for (StepInterpolation* o : moving_) {
        Vector3 now = o->transform().localPosition();
        o->previous_ = o->snapAfterStep_ ? now : o->current_;
        o->current_ = now;
        o->snapAfterStep_ = false;
    }
}

void DrawnPositions::PrepareFrame(float blend) {
    // The settled ones leave the list, the others keep their order.
    size_t kept = 0;
    for (StepInterpolation* o : moving_) {
        if (o->transform().localPosition() != o->current_) o->Reset();
        o->transform().set_drawnLocalPosition(o->previous_ + (o->current_ - o->previous_) * blend);
        if (o->Settled()) {
            o->moving_ = false;
        } else {
            moving_[kept++] = o;
        }
    }
    moving_.resize(kept);
}

}  // namespace engine
