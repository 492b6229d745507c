// A point light: full strength out to the inner radius, fading smoothly to nothing at the
// outer radius; added to the light map that darkens the world.
#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace engine {

class PointLight : public Component {
  public:
    Color color = Color::White();
    // Above 1 the light saturates towards white sooner.
    float intensity = 1;
    float innerRadius = 0;
    float outerRadius = 1;
};

}  // namespace engine
