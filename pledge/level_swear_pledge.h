// Level_Swear_Pledge: the vow the player steers and fills during the interlude; emotions
// that touch it take progress away, add their kind's penalty and shatter with the lost strip.
#pragma once

#include <functional>

#include "core/signals.h"
#include "engine/base/base.h"
#include "engine/loop/loop.h"
#include "engine/scene/scene.h"

namespace glimmer {

class Level_Swear_Emotion;
enum class EmotionPenalty;

class Level_Swear_Pledge : public engine::Behaviour {
  public:
    static constexpr float rectH = 8;
    static constexpr float baseSpeed = 10;
    static constexpr float maskMaxSize = 5.4f;
    // The glow's full width, which the mask shows at zero progress.
    static constexpr float kFullGlow = 0.7f;

    // How far from the middle the pledge may go across: the scene sets it so that the whole
    // bar stays in the room.
    float rectW = 15;
    engine::GameObject* body = nullptr;
    engine::GameObject* maskTrs = nullptr;
    float moveSpeed = 10;
    float originMoveSpeed = 10;
    float progressSpeed = 10;
    float originProgressSpeed = 10;
    float baseNum = 1;
    // The running penalties, each stopped and started again by a new strike of its kind.
    engine::RoutineHandle cor1;  // kind 0's knock: pushed away from the emotion over 1 s
    engine::RoutineHandle cor2;  // kind 1's slow movement: moveSpeed halved, back within 1 s
    engine::RoutineHandle cor3;  // kind 2's slow filling: progressSpeed halved, back within 1 s
    float selfLightSize = 0;
    // Told of every emotion that strikes, after its shards are made and before it goes back
    // to its pool (the hurt marks listen here when the scene places them).
    std::function<void(const Level_Swear_Emotion&)> onHurt;

    float Progress() const { return progress; }
    // Stores the fill and raises the float signal level_swear with it. An infinite fill (the
    // speed at level 0) is kept, and shown, as full.
    void set_Progress(float value);

    void CollEmo(Level_Swear_Emotion& emo);
    void OutPledge();
    void MaskSize();
    void SelfLight(float f);

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;

  private:
    // What the kind adds to the contact's five points.
    void Penalise(EmotionPenalty penalty, const Level_Swear_Emotion& emo);
    void SplitEmoAndSelf(Level_Swear_Emotion& emo, float subSize);

    float progress = 0;

    Connections connections_;
};

}  // namespace glimmer
