// The sprite animation controller: states with frame sequences, bool parameters and
// triggers, transitions between states, switching to a state by name, and a playback speed.
// It sets the sprite of the SpriteRenderer on its own object.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {

class SpriteRenderer;

struct AnimationState {
    std::string name;
    std::vector<Sprite> frames;
    float framesPerSecond = 10;
    bool loop = true;
};

struct AnimationCondition {
    enum class Kind { IfTrue, IfFalse, Trigger };
    Kind kind = Kind::IfTrue;
    std::string parameter;
};

struct AnimationTransition {
    // Empty: from any state (tried before the current state's own transitions).
    std::string from;
    std::string to;
    // All must hold; a transition without conditions needs an exit time.
    std::vector<AnimationCondition> conditions;
    // Only once the state has played through (a non-looping state has reached its end).
    bool hasExitTime = false;
};

class SpriteAnimator : public Behaviour {
  public:
    // Playback speed: 0 freezes the animation on its current frame, transitions included.
    float speed = 1;

    // The first state added is where the animator starts.
    void AddState(AnimationState state);
    void AddTransition(AnimationTransition transition);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Switches to the named state at its first frame; an unknown name is logged and ignored.
    void Play(std::string_view state);

    const std::string& currentState() const;
    bool IsInState(std::string_view state) const { return currentState() == state; }
    // Seconds of scaled playback spent in the current state.
    float stateTime() const { return time_; }
    int currentFrame() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    struct Parameter {
        std::string name;
        bool value = false;
        bool trigger = false;
    };
    Parameter* FindParameter(std::string_view name, bool trigger);
    const Parameter* FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    bool Holds(const AnimationTransition& transition) const;
    bool PlayedThrough() const;
    void Enter(int state);
    void ShowFrame();
    bool TryTransitions();

    std::vector<AnimationState> states_;
    std::vector<AnimationTransition> transitions_;
    std::vector<Parameter> parameters_;
    int current_ = -1;
    float time_ = 0;
};

}  // namespace engine
