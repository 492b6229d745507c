// The game's flow: the manager that moves from level to level, and the stand-in for the menu
// that starts it; the interlude (app/scene/interlude_objects.*) answers each level_swear.
#pragma once

namespace engine {
class Scene;
}

namespace glimmer {

class GameManager;
class LevelLauncher;

struct FlowObjects {
    GameManager& manager;
    LevelLauncher& launcher;
};

// level: the one to start with; 0 for the saved one. Without interlude that first level
// starts at once; the levels after it are each preceded by their interlude.
FlowObjects BuildFlowObjects(engine::Scene& scene, int level, bool interlude);

}  // namespace glimmer
