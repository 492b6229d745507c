#include "pledge/level_swear_hurt.h"

#include "core/generic_tools.h"
#include "engine/loop/loop.h"

namespace glimmer {

void Level_Swear_Hurt::Awake() {
    // A copy of the template finds its own renderer.
    sprr = gameObject().GetComponent<engine::SpriteRenderer>();
}

void Level_Swear_Hurt::Init(engine::GameObject& follow, engine::Vector3 offset) {
    followTrs = &follow;
    targetPos = offset;
    dirV3 = {0, 1, 0};
    transform().set_position(follow.transform().position() + targetPos);
    StartRoutine(GenericTools::DelayFun_Cor(
        kGrowSeconds,
        [this](float t) {
            const float s = kFullScale * t;
            transform().set_localScale({s, s, s});
        },
        nullptr));
}

void Level_Swear_Hurt::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    targetPos = targetPos + dirV3 * (moveSpeed * dt);
    // With nothing to follow any more it keeps its place and goes on circling it.
    if (followTrs) {
        engine::Transform& t = transform();
        const engine::Vector3 p = t.position();
        t.set_position(p + (followTrs->transform().position() + targetPos - p) * kCatchUp);
    }
    if (targetPos.y > kBand) {
        if (sprr) sprr->sortingOrder = backOrder;
        dirV3 = {0, -1, 0};
    } else if (targetPos.y < -kBand) {
        if (sprr) sprr->sortingOrder = frontOrder;
        dirV3 = {0, 1, 0};
    }
}

}  // namespace glimmer
