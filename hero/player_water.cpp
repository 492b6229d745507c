// The hero's splashes: the water under him is pushed up as he jumps off it and down as he
// lands on it.
#include "core/signals.h"
#include "engine/loop/loop.h"
#include "hero/player.h"

namespace glimmer {
namespace {

constexpr float kJumpOff = 0.03f;
constexpr float kLanding = -0.03f;

}  // namespace

void Player::OnJumpStateForWater(JumpState from, JumpState to) {
    if (from == JumpState::idle && to == JumpState::jumping) {
        JumpWater(kJumpOff);
    } else if (from == JumpState::fall && to == JumpState::idle) {
        JumpWater(kLanding);
    }
}

void Player::JumpWater(float force) {
    const engine::Vector3 at = transform().position();
    const float ahead = 2 * engine::Time::fixedDeltaTime();
    signals::waterPush.Trigger(
        WaterPush{at, {at.x + speed_now.x * ahead, at.y + speed_now.y * ahead}, force, 3 * force});
}

}  // namespace glimmer
