// The scene's own ambient: while its object is active, the light map is cleared to this colour
// instead of the renderer's (a room can set its own night). With several active, the last one
// in scene order counts.
#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace engine {

class AmbientLight : public Component {
  public:
    Color color = Color::White();
};

}  // namespace engine
