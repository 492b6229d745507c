// The one game scene: every object the game places, built area by area (app/scene/).
#pragma once

#include <functional>

#include "app/scene/data/interlude.h"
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
    // The first level too is preceded by its interlude; otherwise it starts at once.
    bool interlude = false;
    // A text map played in place of the levels and their flow; 0 for none.
    int map = 0;
    // The development keys and demos (app/scene/dev_objects.h); they bring the hurt marks too.
    bool dev = false;
    // Each emotion that strikes the pledge leaves a hurt mark circling it.
    bool hurtMarks = scene_data::interlude::kHurtMarks;
    // What the menu's exit button does.
    std::function<void()> quit;
    // The menu offers to quit; not in a page, which the player closes instead.
    bool exitButton = true;
};

void BuildGameScene(engine::Scene& scene, const SceneOptions& options);

}  // namespace glimmer
