// The one game scene: builds every object the game places, from scene_data.
#pragma once

namespace engine {
class Scene;
}

namespace glimmer {

void BuildGameScene(engine::Scene& scene);

}  // namespace glimmer
