// The game's flow: the manager that moves from level to level, and the stand-ins for the
// menus and the interlude that start and answer it.
#pragma once

namespace engine {
class Scene;
}

namespace glimmer {

class GameManager;
class InterludeStandIn;
class LevelLauncher;

struct FlowObjects {
    GameManager& manager;
    InterludeStandIn& interlude;
    LevelLauncher& launcher;
};

// level: the one to start with; 0 for the saved one.
FlowObjects BuildFlowObjects(engine::Scene& scene, int level);

}  // namespace glimmer
