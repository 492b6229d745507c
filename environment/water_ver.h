// Water_ver: one waterfall, a strip pouring from the open end of a sheet down to the surface
// below; it keeps the water at its foot moving with small pushes at random short intervals.
// Its material animates from a seed of its own, so that no two falls are in step.
#pragma once

#include "engine/base/base.h"
#include "engine/scene/scene.h"

namespace glimmer {

class Water_hor;

class Water_ver : public engine::Behaviour {
  public:
    int sortOrder = 20;
    engine::Vector3 fallPos{0, 0, 0};
    engine::Ref<Water_hor> waterhor;
    int count = 2;
    // The steps from one push on the water below to the next, drawn evenly from these.
    static constexpr int kFewestStepsBetweenPushes = 2;
    static constexpr int kMostStepsBetweenPushes = 5;

    // Scales the unit-tall strip to height about its centre; the foot is found a frame later.
    void Init(float height);
    void GetLandHorWater();

  protected:
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace glimmer
