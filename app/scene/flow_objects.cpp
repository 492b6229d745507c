/*
 * Creates the GameManager object with its component and returns a reference to that component.
 */
#include "app/scene/flow_objects.h"

#include "engine/scene/scene.h"
#include "level/game_manager.h"

namespace glimmer {

FlowObjects BuildFlowObjects(engine::Scene& scene) {
    return {scene.CreateObject("GameManager").AddComponent<GameManager>()};
}

}  // namespace glimmer
