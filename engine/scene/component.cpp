/*
 * Links components to their game object and gives behaviours their enabling, routines and
 * repeating calls, mostly by passing requests on to the scene and its scheduler. A behaviour's own
 * flag is changed before the scene is told, since Reconcile reads it to decide which hooks are
 * due. Repeating calls are ordinary routines whose handles are kept in invokes_ under a name.
 * AttachTo must have run first, as scene() and name() go through the owner.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "engine/loop/scheduler.h"
#include "engine/loop/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

void Component::AttachTo(GameObject& owner) {
    owner_ = &owner;
    transform_ = &owner.transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}
const std::string& Component::name() const {
    return owner_->name();
}
const std::string& Component::tag() const {
    return owner_->tag();
}

void Behaviour::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    scene().Reconcile(*this);
}

// Reached from the base version of a frame hook, so it runs in the middle of that hook's phase.
// The bit is kept in the behaviour too, and copies start with it.
void Behaviour::LacksHook(Hook hook) {
    missingHooks_ |= hook;
    if (attached()) scene().DropHook(*this, hook);
}

void Behaviour::set_updating(bool updating) {
    const bool paused = (pausedHooks_ & kUpdateHook) != 0;
    // The flags are opposites, so equal values mean a change is due: both true resumes, both false
    // pauses.
    if (paused != updating) return;
    pausedHooks_ ^= kUpdateHook;
    if (attached()) scene().HooksChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !destroyRequested() && gameObject().activeInHierarchy();
}

// Only the object's state counts: a disabled behaviour on an active object can still host
// routines.
RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!gameObject().activeInHierarchy() || gameObject().destroyRequested()) {
        // The host could never step it: its routines stop while it is inactive.
        Log::Error("routine not started: '" + name() + "' is inactive");
        return {};
    }
    return scene().scheduler().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (handle) scene().scheduler().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    scene().scheduler().StopHost(this);
}

bool Behaviour::IsRunning(RoutineHandle handle) const {
    return handle && scene().scheduler().IsRunning(handle);
}

namespace {

// Call n falls due at first + n * rate from the start: fixed times, so rounding never
// accumulates, and every call that falls due within a frame runs in that frame, in order.
Routine Repeat(std::function<void()> call, float firstDelay, float rate, double start) {
    double first = firstDelay > 0 ? firstDelay : 0;
    co_await WaitSecondsSince{start, first};
    // With firstDelay 0.5 and rate 0.25 the calls fall due 0.5, 0.75 and 1.0 seconds after start.
    // A rate of zero or less means once a frame.
    for (double n = 1;; ++n) {
        call();
        if (rate > 0) {
            co_await WaitSecondsSince{start, first + n * rate};
        } else {
            co_await NextFrame{};
        }
    }
}

}  // namespace

void Behaviour::InvokeRepeating(std::string name, std::function<void()> call, float firstDelay,
                                float rate) {
    PruneInvokes();
    RoutineHandle handle =
        StartRoutine(Repeat(std::move(call), firstDelay, rate, Time::timeAsDouble()));
    // An empty handle means the routine was refused, so nothing is listed.
    if (handle) invokes_.push_back({std::move(name), handle});
}

void Behaviour::CancelInvoke(std::string_view name) {
    for (Invoke& invoke : invokes_) {
        // Names need not be unique: every call listed under this one is stopped.
        if (invoke.name == name) StopRoutine(invoke.handle);
    }
    PruneInvokes();
}

bool Behaviour::IsInvoking(std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const Invoke& i) { return i.name == name && IsRunning(i.handle); });
}

void Behaviour::PruneInvokes() {
    std::erase_if(invokes_, [&](const Invoke& i) { return !IsRunning(i.handle); });
}

void Behaviour::DeliverTriggerEnter(Collider& other) {
    if (isActiveAndEnabled()) OnTriggerEnter(other);
}

}  // namespace engine
