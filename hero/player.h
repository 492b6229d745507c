// Player: the hero. A kinematic controller of his own (input, a small jump state machine,
// motion clipped against the tiles by three thin box casts, every step recorded into the
// life's path) and his life around it: spawn, light, death on traps, respawn, the beloved.
#pragma once

#include <functional>
#include <memory>

#include "core/handler_list.h"
#include "core/signals.h"
#include "engine/base/base.h"
#include "engine/loop/loop.h"
#include "engine/scene/scene.h"
#include "hero/path_pool.h"
#include "level/tile_block.h"

namespace engine {
class BoxCollider;
class PointLight;
class SpriteAnimator;
class SpriteRenderer;
}  // namespace engine

namespace glimmer {

class Player : public engine::Behaviour {
  public:
    enum class PlayerState { none = 0, idle = 1, die = 2 };
    enum class JumpState { none = 0, idle = 1, jumping = 2, fall = 3, jumpending = 4 };
    using JumpStateHandler = std::function<void(JumpState, JumpState)>;

    // Life cycle.
    engine::Ref<engine::BoxCollider> bodyColl;  // scene data; the game never reads it
    engine::Ref<engine::PointLight> pointLight;
    float pointLightRange = 0;
    engine::Ref<engine::SpriteRenderer> self_sp;
    engine::Ref<engine::SpriteAnimator> self_anim;
    PlayerState self_state = PlayerState::none;
    std::shared_ptr<PathPool> pathDataPool;
    engine::Vector3 originPos{-9.5f, 0, 0};
    const engine::Tile* selfPosTileBase = nullptr;
    static constexpr float lightBaseSize = 2.0f;

    // Motion. These defaults are the bare controller's; the game scene sets the limits, the
    // accelerations and the jump lengths from its HeroTuning (hero/hero_tuning.h).
    engine::Vector2 speed_limit_l{1, 1};
    engine::Vector2 speed_limit_r{1, 1};
    int jumpframe_max = 25;
    int jumpframe_min = 10;
    // The first steps of a jump hold him still before he rises.
    static constexpr int kCrouchSteps = 2;
    float speed_hor_acce = 0.1f;
    float speed_hor_acce2 = 0.2f;
    float speed_ver_acce = 0.1f;
    engine::Ref<engine::BoxCollider> self_collider;
    int collLayer = 0;
    engine::Vector3 speed_now{0, 0, 0};
    engine::Vector3 speed_finalAdd{0, 0, 0};
    int jumpframes = 0;
    bool canStand = true;
    int input_lr = 0;
    bool input_jump = false;
    static constexpr float skin = 0.1f;
    float self_box_h = 0;
    float self_box_v = 0;

    PathRef cachePath;
    int fixedTime = 0;

    // Added to by replacing the list, so a raise under way keeps the one it took.
    HandlerList<JumpStateHandler> whenJumpStateChange;
    JumpState js = JumpState::none;

    JumpState _JumpState() const { return js; }
    // Handlers see the old state still in js.
    void _JumpState(JumpState value);

    // Motion, called by the life cycle.
    void InitAction();
    void ActionUpdate();
    void ActionFixedUpdate();
    void ResetAction();

    // Life cycle.
    void DieOnce();
    void ThroughLevel();
    void UnAcive();
    engine::RoutineHandle Lighting(std::function<void()> callback);
    engine::RoutineHandle Fade(std::function<void()> callback);

    // Pushes the water under him, and three times as hard where he will be two steps on.
    void JumpWater(float force);

    void FindAndSetPos(const TileBlock& tiles);
    void StartLevel();
    void ExitLevel();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

  private:
    void CanStand();
    void UpdateInputLR();
    void UpdateJumpState();
    void RayCastSpeed();
    void ApplySpeed();
    void AnimationStep();
    void OnJumpStateForAnimation(JumpState from, JumpState to);
    void OnJumpStateForWater(JumpState from, JumpState to);
    void ResumeIdle();
    void TriggerDie();
    void ResetAnimation();
    void CancelPendingLightStep();
    // The light from dark to open (or back) over LightTime, inner radius up to 0.5.
    engine::RoutineHandle TweenLight(bool opening, std::function<void()> callback);

    // The light tween under way; a pending spawn or death step is cancelled through it when
    // the hero leaves the level or goes away.
    engine::RoutineHandle lightTween_;
    // Between a spawn's start and the hero becoming playable: not inert, though his state
    // still reads none, so leaving the level then must cancel the spawn.
    bool spawnPending_ = false;
    // A jump held since before this life began (the pledge's key, say) counts only once it
    // has been let go and pressed again.
    bool jumpHeldFromBefore_ = false;

    Connections connections_;
};

}  // namespace glimmer
