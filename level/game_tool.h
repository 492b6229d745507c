// GameTool: the one light duration every tween shares, and the two tweens that open and
// close a point light's outer radius over it.
#pragma once

#include <functional>

namespace engine {
class PointLight;
}

namespace glimmer {

class GameTool {
  public:
    static constexpr float LightTime = 0.5f;

    // Outer radius from 0 up to rang over LightTime, then cb.
    static void OpenLight(engine::PointLight& l2d, float rang, std::function<void()> cb);
    // Outer radius from range down to 0 over LightTime, then cb.
    static void CloseLight(engine::PointLight& l2d, float range, std::function<void()> cb);
};

}  // namespace glimmer
