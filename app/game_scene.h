// The one game scene: builds every object the game places, from scene_data.
#pragma once

namespace engine {
class Scene;
}

namespace glimmer {

struct SceneOptions {
    // The level to start with; 0 for the saved one.
    int level = 0;
};

void BuildGameScene(engine::Scene& scene, const SceneOptions& options);

}  // namespace glimmer
