// The hero's kinematic controller: speeds from the stick and the jump state, clipped against
// solid tiles by box casts, applied and recorded every physics step.
#include <algorithm>
#include <cmath>

#include "core/input_singleton.h"
#include "engine/loop/loop.h"
#include "engine/physics/physics.h"
#include "hero/player.h"

namespace glimmer {
namespace {

engine::PhysicsWorld& Physics() {
    return engine::Engine::Current().physics();
}

// The casts start from the centre of the hero's box, which may sit off his position.
engine::Vector2 BoxCentre(const Player& hero) {
    engine::Vector2 p = hero.transform().position().xy();
    return hero.self_collider ? p + hero.self_collider->offset : p;
}

float Clamp(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

}  // namespace

void Player::_JumpState(JumpState value) {
    // The list is shared, not copied: a step allocates nothing, and a handler that adds
    // handlers changes only later raises.
    whenJumpStateChange.Call(js, value);
    js = value;
}

void Player::InitAction() {
    if (self_collider) {
        self_box_h = self_collider->size.x * 0.5f;
        self_box_v = self_collider->size.y * 0.5f;
        // The contact box is 0.1 smaller on every side than the box that meets the tiles.
        self_collider->size = self_collider->size - engine::Vector2(0.2f, 0.2f);
    }
    js = JumpState::none;
    _JumpState(JumpState::idle);
}

void Player::ResetAction() {
    jumpframes = 0;
    speed_now = {0, 0, 0};
    speed_finalAdd = {0, 0, 0};
    js = JumpState::none;
    _JumpState(JumpState::idle);
    canStand = true;
}

void Player::ActionUpdate() {
    InputSingleton& input = InputSingleton::Instance();
    float lr = input.LR();
    input_lr = lr > 0 ? 1 : lr < 0 ? -1 : 0;
    const bool held = input.Jump();
    if (!held) jumpHeldFromBefore_ = false;
    input_jump = held && !jumpHeldFromBefore_;
}

void Player::ActionFixedUpdate() {
    CanStand();
    UpdateInputLR();
    UpdateJumpState();
    RayCastSpeed();
    ApplySpeed();
}

void Player::CanStand() {
    engine::RaycastHit hit = Physics().BoxCast(BoxCentre(*this), {2 * (self_box_h - skin), 0.1f}, 0,
                                               {0, -1}, self_box_v, collLayer);
    canStand = static_cast<bool>(hit);
}

void Player::UpdateInputLR() {
    float v = speed_now.x;
    float dir = v > 0 ? 1.0f : -1.0f;
    if (input_lr != 0) {
        if (v != 0) {
            float a = static_cast<float>(input_lr) == dir ? speed_hor_acce : -speed_hor_acce2;
            v = v + a * dir;
        } else {
            v = speed_hor_acce * static_cast<float>(input_lr);
        }
        if (v < speed_limit_l.x) {
            v = speed_limit_l.x;
        } else if (v > speed_limit_r.x) {
            v = speed_limit_r.x;
        }
    } else if (v != 0) {
        if (std::fabs(v) < speed_hor_acce) {
            v = 0;
        } else {
            v = v - speed_hor_acce * dir;
        }
    }
    speed_now.x = v;
}

void Player::UpdateJumpState() {
    switch (js) {
        case JumpState::idle:
            if (!canStand) {
                _JumpState(JumpState::fall);
            } else if (input_jump) {
                _JumpState(JumpState::jumping);
            }
            break;
        case JumpState::jumping: {
            jumpframes += 1;
            int limit = input_jump ? jumpframe_max : jumpframe_min;
            if (jumpframes > limit) _JumpState(JumpState::fall);
            if (jumpframes <= kCrouchSteps) {
                speed_now = {0, 0, 0};  // the crouch
            } else {
                speed_now.y = speed_limit_r.y;
            }
            break;
        }
        case JumpState::fall:
            if (canStand) {
                _JumpState(JumpState::idle);
                jumpframes = 0;
                speed_now.x = 0;
            }
            speed_now.y = Clamp(speed_now.y - speed_ver_acce, speed_limit_l.y, speed_limit_r.y);
            break;
        default:
            break;
    }
}

void Player::RayCastSpeed() {
    engine::Vector2 p = BoxCentre(*this);
    float dt = engine::Time::fixedDeltaTime();
    speed_finalAdd = speed_now * dt;
    if (speed_finalAdd.x * speed_finalAdd.x + speed_finalAdd.y * speed_finalAdd.y +
            speed_finalAdd.z * speed_finalAdd.z <
        1e-10f) {
        return;
    }
    // Half the cast box's thin side: the hero's edge ends flush with what it meets.
    constexpr float kHalfThin = 0.05f;
    float hdir = speed_now.x > 0 ? 1.0f : -1.0f;
    engine::RaycastHit h =
        Physics().BoxCast({p.x, p.y}, {0.1f, 2 * (self_box_v - skin)}, 0, {hdir, 0},
                          self_box_h + speed_finalAdd.x * hdir, collLayer);
    if (h) speed_finalAdd.x = hdir * std::max(0.0f, h.distance + kHalfThin - self_box_h);

    float vdir = speed_now.y > 0 ? 1.0f : -1.0f;
    engine::RaycastHit v =
        Physics().BoxCast({p.x + speed_finalAdd.x, p.y}, {2 * (self_box_h - skin), 0.1f}, 0,
                          {0, vdir}, self_box_v + speed_finalAdd.y * vdir, collLayer);
    if (v) speed_finalAdd.y = vdir * std::max(0.0f, v.distance + kHalfThin - self_box_v);
}

void Player::ApplySpeed() {
    transform().set_position(transform().position() + speed_finalAdd);
    if (cachePath) cachePath->TryAddSpeed(fixedTime, speed_finalAdd);
    fixedTime += 1;
}

}  // namespace glimmer
