// The game's flow: the manager that moves from level to level, and the stand-in for the
// interlude that answers it.
#pragma once

namespace engine {
class Scene;
}

namespace glimmer {

class GameManager;
class InterludeStandIn;

struct FlowObjects {
    GameManager& manager;
    InterludeStandIn& interlude;
};

FlowObjects BuildFlowObjects(engine::Scene& scene);

}  // namespace glimmer
