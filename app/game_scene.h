// The one game scene: every object the game places, built area by area (app/scene/).
#pragma once

#include <functional>

#include "level/level_map.h"

namespace engine {
class Scene;
}

namespace glimmer {

struct SceneOptions {
    // The level to start at once, without the menu or an interlude; 0 opens the start menu.
    int level = 0;
    // Told, after the player has been told on the screen, of each level that cannot be loaded.
    std::function<void(const LevelLoadFailure&)> onLevelFailed;
    // What the menu's exit button does.
    std::function<void()> quit;
};

void BuildGameScene(engine::Scene& scene, const SceneOptions& options);

}  // namespace glimmer
