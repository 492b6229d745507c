// A busy night scene for the render benchmark and the showcase picture: stone tiles, rain,
// water strips, the hero's warm light, the beloved and the pale lights of past lives.
#pragma once

namespace engine {
class Scene;
}

namespace render_scene {

struct Counts {
    int tiles = 0;
    int drops = 0;
    int waterMeshes = 0;
    int lights = 0;
};

Counts BuildBusyScene(engine::Scene& scene);

}  // namespace render_scene
