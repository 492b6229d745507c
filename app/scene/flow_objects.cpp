#include "app/scene/flow_objects.h"

#include "app/direct_start.h"
#include "app/flow_stand_ins.h"
#include "engine/scene/scene.h"
#include "level/game_manager.h"

namespace glimmer {

FlowObjects BuildFlowObjects(engine::Scene& scene, int level, bool interlude) {
    auto& manager = scene.CreateObject("GameManager").AddComponent<GameManager>();
    engine::GameObject& flow = scene.CreateObject("Flow");
    if (!interlude) flow.AddComponent<DirectStart>();
    auto& launcher = flow.AddComponent<LevelLauncher>();
    launcher.level = level;
    return {manager, launcher};
}

}  // namespace glimmer
