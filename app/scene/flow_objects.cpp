#include "app/scene/flow_objects.h"

#include "app/flow_stand_ins.h"
#include "engine/scene/scene.h"
#include "level/game_manager.h"

namespace glimmer {

FlowObjects BuildFlowObjects(engine::Scene& scene) {
    auto& manager = scene.CreateObject("GameManager").AddComponent<GameManager>();
    engine::GameObject& flow = scene.CreateObject("Flow");
    auto& interlude = flow.AddComponent<InterludeStandIn>();
    return {manager, interlude};
}

}  // namespace glimmer
