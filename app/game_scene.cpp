#include "app/game_scene.h"

#include "app/level_notice.h"
#include "app/scene/audio_objects.h"
#include "app/scene/environment_objects.h"
#include "app/scene/flow_objects.h"
#include "app/scene/level_objects.h"
#include "app/scene/scene_art.h"
#include "engine/scene/scene.h"
#include "hero/all_lights.h"
#include "hero/player.h"
#include "level/game_manager.h"

namespace glimmer {

void BuildGameScene(engine::Scene& scene, const SceneOptions& options) {
    const SceneArt art = LoadSceneArt();

    // The areas in the order their behaviours take first-frame hooks and signals.
    // First, so the effects' player is in place before anything plays one.
    BuildAudioObjects(scene);
    LevelObjects level = BuildLevelObjects(scene, art);
    BuildEnvironmentObjects(scene, art, level.root);
    // Last, so the level root has hidden itself before the launcher shows it.
    FlowObjects flow = BuildFlowObjects(scene, options.level);

    flow.manager.allLights = &level.lights;
    flow.manager.player = &level.player;
    flow.manager.you = &level.you;

    engine::Ref<LevelNotice> notice(&BuildLevelNotice(scene));
    level.map.onLoadFailed = [notice,
                              report = options.onLevelFailed](const LevelLoadFailure& failure) {
        if (notice) notice->Show(failure);
        if (report) report(failure);
    };
}

}  // namespace glimmer
