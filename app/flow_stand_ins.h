// A stand-in for the pledge interlude: an interlude that ends as soon as it begins.
#pragma once

#include "engine/scene/scene.h"

namespace glimmer {

// Ends each interlude in the frame after it begins.
class InterludeStandIn : public engine::Behaviour {
  public:
    void OnSwear();

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace glimmer
