#include "environment/rain_drop.h"

#include <algorithm>

#include "engine/loop/loop.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "environment/water_hor.h"

namespace glimmer {
namespace {

constexpr float kPush = -0.04f;
constexpr float kFadeSlowdown = 5;

}  // namespace

void RainDrop::CreatInit() {
    self_sp = gameObject().GetComponent<engine::SpriteRenderer>();
    box_ = gameObject().GetComponent<engine::Collider>();
    if (self_sp) originColor = self_sp->color;
    originScale = transform().localScale();
}

void RainDrop::Init(float speed, engine::Vector2 initPos) {
    gameObject().SetActive(true);
    dropSpeed = speed;
    transform().set_position({initPos.x, initPos.y, 0});
    transform().set_localScale(originScale * (speed / 10 + 0.6f));
    startTime = engine::Time::time();
    if (self_sp) self_sp->color = originColor;
    if (box_) box_->enabled = true;
    dropStep = engine::Vector3{0, -1, 0} * (engine::Time::fixedDeltaTime() * dropSpeed);
}

void RainDrop::FixedUpdate() {
    if (engine::Time::time() - startTime > lifeTime) {
        // A fading drop hidden here would never see its fade end, and be lost to the pool.
        if (fading) {
            FadeEnd();
        } else {
            gameObject().SetActive(false);
        }
    }
    transform().set_localPosition(transform().localPosition() + dropStep);
}

void RainDrop::OnTriggerEnter(engine::Collider& other) {
    if (fading) return;
    if (other.gameObject().CompareTag("Water_hov")) {
        if (auto* water = other.gameObject().GetComponent<Water_hor>()) {
            const engine::Vector3 at = transform().position();
            water->AddForce({at.x, at.y}, kPush);
        }
    }
    Fade();
}

// The fade keeps the timing of a delayed call with progress: 0 at once, then once a frame the
// time run so far over the fade's length while below 1, then exactly 1 and the end. It is
// counted here rather than in a routine so that a steady rain allocates nothing.
void RainDrop::Fade() {
    fadeStart_ = engine::Time::timeAsDouble();
    FadeProgress(0);
    fading = true;
    dropStep = dropStep / kFadeSlowdown;
    // It has met what it fell on; a fading drop meets nothing more, so it leaves the contacts.
    if (box_) box_->enabled = false;
}

void RainDrop::Update() {
    if (!fading) return;
    if (engine::Time::HasPassed(fadeStart_, fadeTime)) {
        FadeProgress(1);
        FadeEnd();
    } else {
        FadeProgress(engine::Time::SecondsSince(fadeStart_) / fadeTime);
    }
}

void RainDrop::FadeProgress(float f) {
    if (!self_sp) return;
    engine::Color color = originColor;
    color.a = std::max(0.0f, 1 - 2 * f);
    self_sp->color = color;
}

void RainDrop::FadeEnd() {
    fading = false;
    if (belongPool) belongPool->EnPool(this);
}

void RainDrop::StopFade() {
    fading = false;
}

}  // namespace glimmer
