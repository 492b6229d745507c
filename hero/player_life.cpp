// The hero's life: spawn at the marker, the light opening and closing, death on traps and the
// hand-over of the life's path, reaching the beloved, leaving the level; animation and sounds.
#include "core/audio_manager.h"
#include "core/generic_tools.h"
#include "core/input_singleton.h"
#include "core/save_data.h"
#include "engine/base/base.h"
#include "engine/loop/loop.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "hero/player.h"
#include "level/game_tool.h"

namespace glimmer {
namespace {

// The hero's sounds.
constexpr const char* kWalkSound = "walk";
constexpr const char* kJumpSound = "jumps";
constexpr const char* kLandSound = "jumpe";
constexpr const char* kClockSound = "clock";

// Does nothing when there is no audio manager, so callers need no check of their own.
void Play(const char* name, bool loop) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(name, loop);
}

void StopSound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Stop(name);
}

}  // namespace

void Player::Awake() {
    pointLight = gameObject().GetComponentInChildren<engine::PointLight>();
    self_anim = gameObject().GetComponent<engine::SpriteAnimator>();
    self_sp = gameObject().GetComponent<engine::SpriteRenderer>();
    pathDataPool = LinkPathPool();
    connections_.Listen(signals::loadFlower, this, &Player::FindAndSetPos);
    connections_.Listen(signals::startLevel, this, &Player::StartLevel);
    connections_.Listen(signals::backMenu, signals::BackMenuStage::leaveLevel, this,
                        &Player::ExitLevel);
    connections_.Listen(signals::giveUpLife, this, &Player::DieOnce);
    // Made ready with him, so no sound is looked for in the middle of play.
    if (AudioManager* audio = AudioManager::Instance()) {
        for (const char* name : {kWalkSound, kJumpSound, kLandSound, kClockSound})
            audio->Prepare(name);
    }
}

void Player::OnDestroy() {
    CancelPendingLightStep();
    UnLinkPathPool();
}

void Player::Start() {
    // Set on the engine's physics as a whole, so it governs other queries too, not just the hero's
    // casts.
    engine::Engine::Current().physics().queriesStartInColliders = false;
    InitAction();
    whenJumpStateChange = whenJumpStateChange.Added(
        [this](JumpState from, JumpState to) { OnJumpStateForAnimation(from, to); });
    if (pointLight) pointLight->outerRadius = 0;
    whenJumpStateChange = whenJumpStateChange.Added(
        [this](JumpState from, JumpState to) { OnJumpStateForWater(from, to); });
}

void Player::Update() {
    if (self_state == PlayerState::idle) ActionUpdate();
}

// Motion runs before animation, so the sprite and the walk sound follow the state this step ended
// with. Outside idle neither runs, which holds him still while his light opens or closes.
void Player::FixedUpdate() {
    if (self_state != PlayerState::idle) return;
    ActionFixedUpdate();
    AnimationStep();
}

void Player::AnimationStep() {
    if (self_anim) self_anim->SetBool("run", input_lr != 0);
    if (input_lr != 0 && canStand) {
        Play(kWalkSound, true);
    } else {
        StopSound(kWalkSound);
    }
    // Changed only under input, so he keeps facing the way he last ran when he stops.
    if (self_sp && input_lr != 0) self_sp->flipX = input_lr == -1;
}

// Only three changes matter here: take-off, landing, and stepping off an edge (idle straight to
// fall). Passing from jumping to fall sets no trigger and plays no sound.
void Player::OnJumpStateForAnimation(JumpState from, JumpState to) {
    if (from == JumpState::idle && to == JumpState::jumping) {
        if (self_anim) self_anim->SetTrigger("jumps");
        Play(kJumpSound, false);
    } else if (from == JumpState::fall && to == JumpState::idle) {
        if (self_anim) self_anim->SetTrigger("jumpe");
        Play(kLandSound, false);
    } else if (from == JumpState::idle && to == JumpState::fall) {
        if (self_anim) self_anim->SetTrigger("fall");
    }
}

// Must run before startLevel, which places him at originPos; the memory lights start from the same
// point.
void Player::FindAndSetPos(const TileBlock& tiles) {
    originPos = MarkerCellCenter(tiles, selfPosTileBase);
}

// Serves both the first spawn and each respawn after a death. The range is set before Lighting,
// because the tween copies it when it starts; he becomes playable only when ResumeIdle runs at the
// tween's end.
void Player::StartLevel() {
    transform().set_position(originPos);
    pointLightRange = SaveData::Data().playerLightSize * lightBaseSize;
    Lighting([this] { ResumeIdle(); });
    spawnPending_ = true;
    jumpHeldFromBefore_ = InputSingleton::Instance().Jump();
    ResetAction();
    ResetAnimation();
    fixedTime = 0;
    // A path still held (a start without an exit in between) goes back before a fresh one.
    if (cachePath && pathDataPool) pathDataPool->EnPool(cachePath);
    cachePath = pathDataPool ? pathDataPool->GetT() : std::make_shared<PathData>();
}

void Player::ResetAnimation() {
    if (self_anim) {
        // A trigger left unused by the last life would otherwise fire in the new one. Speed
        // returns to 1 because death and reaching the beloved both set it to 0.
        self_anim->ResetTrigger("jumps");
        self_anim->ResetTrigger("jumpe");
        self_anim->ResetTrigger("fall");
        self_anim->SetBool("run", false);
        self_anim->Play("idle");
        self_anim->speed = 1;
    }
    if (self_sp) self_sp->flipX = false;
}

void Player::ResumeIdle() {
    // The tween has ended, so its handle is dropped and a later cancel has nothing to stop.
    lightTween_ = {};
    spawnPending_ = false;
    self_state = PlayerState::idle;
}

void Player::OnTriggerEnter(engine::Collider& other) {
    if (other.tag() == "Trap") {
        if (SaveData::Data().hadHurt) DieOnce();
    } else if (other.tag() == "You") {
        ThroughLevel();
    }
}

void Player::DieOnce() {
    // Lets a life end once: another trap, or giving up, during the fade changes nothing.
    if (self_state != PlayerState::idle) return;
    self_state = PlayerState::die;
    ResetAction();
    // Closes the path with a zero step at the moment of death. Entries are stored only on change,
    // so for a steady run from step 10 to a death at step 80 the last one would be at 10, and the
    // replay would count as finished there instead of at 80.
    if (cachePath) cachePath->TryAddSpeed(fixedTime, {0, 0, 0});
    if (self_anim) self_anim->speed = 0;
    Play(kClockSound, false);
    StopSound(kWalkSound);
    signals::playerDie.Trigger();
    Fade([this] { TriggerDie(); });
}

// Moving the path out leaves cachePath null. Otherwise StartLevel, raised next, would return to
// the pool a path the lights are still replaying. lifePath goes first, so the lights are rewound
// before the new life begins.
void Player::TriggerDie() {
    lightTween_ = {};
    // From here the path belongs to the memory lights.
    PathRef path = std::move(cachePath);
    signals::lifePath.Trigger(path);
    signals::startLevel.Trigger();
}

void Player::ThroughLevel() {
    if (self_anim) self_anim->speed = 0;
    Play(kClockSound, false);
    StopSound(kWalkSound);
    engine::Log::Info("Find you,save you,i promise");
    // A life that reached the beloved leaves no memory light; ExitLevel below returns the emptied
    // path to the pool.
    if (cachePath) cachePath->Clear();
    signals::nextLevel.Trigger();
    ExitLevel();
}

void Player::ExitLevel() {
    // A second call after he has left does nothing, but a spawn still lighting up, whose state may
    // also read none, must go on to be cancelled.
    if (self_state == PlayerState::none && !spawnPending_) return;
    self_state = PlayerState::none;
    ResetAction();
    // A spawn or death step still pending must not act on a hero who has left.
    CancelPendingLightStep();
    // Comes after the cancel, since it overwrites lightTween_ and the old handle would be lost
    // with its callback still due.
    Fade(nullptr);
    if (cachePath && pathDataPool) pathDataPool->EnPool(cachePath);
    cachePath = nullptr;
}

// Unlike ExitLevel it keeps cachePath, which the next StartLevel or ExitLevel hands back.
void Player::UnAcive() {
    self_state = PlayerState::none;
    CancelPendingLightStep();
    Fade(nullptr);
}

void Player::CancelPendingLightStep() {
    if (lightTween_) GenericTools::StopRoutine(lightTween_);
    lightTween_ = {};
    spawnPending_ = false;
}

engine::RoutineHandle Player::Lighting(std::function<void()> callback) {
    return TweenLight(true, std::move(callback));
}

engine::RoutineHandle Player::Fade(std::function<void()> callback) {
    return TweenLight(false, std::move(callback));
}

engine::RoutineHandle Player::TweenLight(bool opening, std::function<void()> callback) {
    engine::Ref<engine::PointLight> light = pointLight;
    float range = pointLightRange;
    lightTween_ = GenericTools::DelayFun(
        GameTool::LightTime,
        [light, range, opening](float f) {
            if (!light) return;
            float open = opening ? f : 1 - f;
            light->innerRadius = open * 0.5f;
            light->outerRadius = open * range;
        },
        std::move(callback));
    return lightTween_;
}

}  // namespace glimmer
