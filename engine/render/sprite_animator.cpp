/*
 * Runs a state machine that chooses the sprite shown by the object's SpriteRenderer. current_ is
 * the index of the active state, negative while there is none, and time_ is the playback time
 * since it was entered. Update tries the transitions first, then advances time_ and shows the
 * matching frame. Setting a parameter takes effect at the next Update, while Play switches at
 * once.
 */
#include "engine/render/sprite_animator.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/loop/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace engine {

void SpriteAnimator::AddState(AnimationState state) {
    states_.push_back(std::move(state));
    // The first state added becomes the active one, so an animator with states needs no Play call
    // to start.
    if (current_ < 0) Enter(0);
}

void SpriteAnimator::AddTransition(AnimationTransition transition) {
    transitions_.push_back(std::move(transition));
}

// Finds or creates the parameter. An existing one keeps the kind it was created with, whatever the
// trigger argument says, so SetTrigger on a name first used by SetBool leaves it a bool.
SpriteAnimator::Parameter* SpriteAnimator::FindParameter(std::string_view name, bool trigger) {
    for (Parameter& p : parameters_) {
        if (p.name == name) return &p;
    }
    parameters_.push_back({std::string(name), false, trigger});
    return &parameters_.back();
}

const SpriteAnimator::Parameter* SpriteAnimator::FindParameter(std::string_view name) const {
    for (const Parameter& p : parameters_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

void SpriteAnimator::SetBool(std::string_view name, bool value) {
    FindParameter(name, false)->value = value;
}

bool SpriteAnimator::GetBool(std::string_view name) const {
    const Parameter* p = FindParameter(name);
    return p && !p->trigger && p->value;
}

void SpriteAnimator::SetTrigger(std::string_view name) {
    FindParameter(name, true)->value = true;
}

void SpriteAnimator::ResetTrigger(std::string_view name) {
    FindParameter(name, true)->value = false;
}

bool SpriteAnimator::IsTriggerSet(std::string_view name) const {
    const Parameter* p = FindParameter(name);
    return p && p->trigger && p->value;
}

int SpriteAnimator::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void SpriteAnimator::Play(std::string_view state) {
    int index = FindState(state);
    if (index < 0) {
        Log::Error("animator of '" + name() + "' has no state '" + std::string(state) + "'");
        return;
    }
    Enter(index);
}

const std::string& SpriteAnimator::currentState() const {
    static const std::string kNone;
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : kNone;
}

int SpriteAnimator::currentFrame() const {
    if (current_ < 0) return 0;
    const AnimationState& s = states_[static_cast<size_t>(current_)];
    int count = static_cast<int>(s.frames.size());
    if (count == 0) return 0;
    // floor rounds down for negative times too, which a negative speed can produce. In a loop of 4
    // frames, frame -1 becomes ((-1 % 4) + 4) % 4 = 3; without looping it is held at 0.
    int frame = static_cast<int>(std::floor(time_ * s.framesPerSecond));
    if (s.loop) return ((frame % count) + count) % count;
    return frame < 0 ? 0 : (frame >= count ? count - 1 : frame);
}

// Needs an active state. time_ does not wrap, so a looping state also counts as played through
// after its first pass: 4 frames at 8 per second take 0.5 seconds.
bool SpriteAnimator::PlayedThrough() const {
    const AnimationState& s = states_[static_cast<size_t>(current_)];
    if (s.framesPerSecond <= 0) return false;
    return time_ * s.framesPerSecond >= static_cast<float>(s.frames.size());
}

bool SpriteAnimator::Holds(const AnimationTransition& t) const {
    if (t.hasExitTime && !PlayedThrough()) return false;
    // A transition with neither conditions nor an exit time would fire at once, so it never holds.
    if (t.conditions.empty() && !t.hasExitTime) return false;
    for (const AnimationCondition& c : t.conditions) {
        const Parameter* p = FindParameter(c.parameter);
        // A parameter nobody has set counts as false, so an IfFalse condition on it holds.
        bool value = p && p->value;
        bool holds = c.kind == AnimationCondition::Kind::IfFalse ? !value : value;
        // A Trigger condition needs a real trigger; a bool of the same name does not satisfy it.
        if (c.kind == AnimationCondition::Kind::Trigger && p && !p->trigger) holds = false;
        if (!holds) return false;
    }
    return true;
}

bool SpriteAnimator::TryTransitions() {
    const std::string& here = currentState();
    // Transitions from any state first, then this state's own, each in the order added.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimationTransition& t : transitions_) {
            bool applies = pass == 0 ? t.from.empty() : t.from == here;
            // Skipping the current state keeps an any-state transition from restarting it every
            // frame.
            if (!applies || t.to == here || !Holds(t)) continue;
            int target = FindState(t.to);
            // An unknown target is passed over before any trigger is reset, so later transitions
            // can still use them.
            if (target < 0) continue;
            // Triggers are used up only by the transition that is taken. One that is still waiting
            // for its exit time keeps its trigger set.
            for (const AnimationCondition& c : t.conditions) {
                if (c.kind == AnimationCondition::Kind::Trigger) ResetTrigger(c.parameter);
            }
            Enter(target);
            return true;
        }
    }
    return false;
}

void SpriteAnimator::Enter(int state) {
    current_ = state;
    time_ = 0;
    ShowFrame();
}

void SpriteAnimator::ShowFrame() {
    if (current_ < 0) return;
    const AnimationState& s = states_[static_cast<size_t>(current_)];
    if (s.frames.empty()) return;
    if (auto* renderer = gameObject().GetComponent<SpriteRenderer>()) {
        renderer->sprite = s.frames[static_cast<size_t>(currentFrame())];
    }
}

void SpriteAnimator::Awake() {
    ShowFrame();
}

void SpriteAnimator::Update() {
    // A speed of 0 pauses the transitions as well as the frames.
    if (current_ < 0 || speed == 0) return;
    TryTransitions();
    // A state entered just above gets this frame's time too, so it does not start from exactly 0
    // when shown.
    time_ += Time::deltaTime() * speed;
    ShowFrame();
}

}  // namespace engine
