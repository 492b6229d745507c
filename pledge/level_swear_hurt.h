// Level_Swear_Hurt: a small mark that follows another object and circles it, drifting up and
// down through a band around it, drawn behind on the way down and in front on the way up.
#pragma once

#include "engine/base/base.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"

namespace glimmer {

class Level_Swear_Hurt : public engine::Behaviour {
  public:
    // Half the band the offset drifts through, and the share of the way to its place the
    // mark makes up each step.
    static constexpr float kBand = 0.6f;
    static constexpr float kCatchUp = 0.1f;
    static constexpr float kFullScale = 0.2f;
    static constexpr float kGrowSeconds = 1;

    float moveSpeed = 0;
    engine::Ref<engine::GameObject> followTrs;
    engine::Vector3 targetPos;
    engine::Vector3 dirV3{0, 1, 0};
    // The orders it takes behind and in front of what it follows; the scene sets them round
    // the followed object's own order.
    int backOrder = -1;
    int frontOrder = 3;

    void Init(engine::GameObject& follow, engine::Vector3 targetPos);

  protected:
    void Awake() override;
    void FixedUpdate() override;

  private:
    engine::SpriteRenderer* sprr = nullptr;
};

}  // namespace glimmer
