// The game's flow: the manager that moves from level to level. The interface
// (app/scene/interface_objects.*) starts it and the interlude (app/scene/interlude_objects.*)
// answers each level_swear.
#pragma once

namespace engine {
class Scene;
}

namespace glimmer {

class GameManager;

struct FlowObjects {
    GameManager& manager;
};

FlowObjects BuildFlowObjects(engine::Scene& scene);

}  // namespace glimmer
