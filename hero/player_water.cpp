// The hero's splashes: the water under him is pushed up as he jumps off it and down as he
// lands on it.
#include "engine/loop/loop.h"
#include "environment/water_hor.h"
#include "environment/water_mgr.h"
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
    WaterMgr* manager = WaterMgr::Instance();
    if (!manager) return;
    Water_hor* water = manager->GetPosWater(transform().position());
    if (!water) return;
    engine::Vector3 at = transform().position();
    water->AddForce({at.x, at.y}, force);
    at = transform().position();
    const float ahead = 2 * engine::Time::fixedDeltaTime();
    water->AddForce({at.x + speed_now.x * ahead, at.y + speed_now.y * ahead}, 3 * force);
}

}  // namespace glimmer
