// The one game scene: every object the game places, built area by area (app/scene/).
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
