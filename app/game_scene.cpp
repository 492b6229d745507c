#include "app/game_scene.h"

#include <memory>
#include <utility>

#include "app/level_notice.h"
#include "app/menu_room.h"
#include "app/save_notice.h"
#include "app/scene/audio_objects.h"
#include "app/scene/dev_objects.h"
#include "app/scene/environment_objects.h"
#include "app/scene/flow_objects.h"
#include "app/scene/interface_objects.h"
#include "app/scene/interlude_objects.h"
#include "app/scene/level_objects.h"
#include "app/scene/map_objects.h"
#include "app/scene/scene_art.h"
#include "core/save_data.h"
#include "engine/scene/scene.h"
#include "environment/rain.h"
#include "environment/water_mgr.h"
#include "hero/all_lights.h"
#include "hero/player.h"
#include "level/game_manager.h"
#include "level/level_map.h"
#include "level/room_marks.h"
#include "ui/level_title_caption.h"
#include "ui/ui_manager.h"

namespace glimmer {
namespace {

// The dark rainy room behind the menu, after the level root and the rain, whose handlers it
// follows.
void BuildMenuRoom(engine::Scene& scene, LevelObjects& level, const EnvironmentObjects& environment,
                   bool showAtStart) {
    auto& room = scene.CreateObject("MenuRoom").AddComponent<MenuRoom>();
    room.map = &level.map;
    room.water = &environment.water;
    room.rain = &environment.rain;
    room.actors = {&level.player.gameObject(), &level.you, &level.lights.gameObject()};
    room.showAtStart = showAtStart;
}

void BuildFlowAndInterface(engine::Scene& scene, const SceneArt& art, LevelObjects& level,
                           const EnvironmentObjects& environment, const SceneOptions& options) {
    // Before the flow, so the pledge has hidden itself before the first interlude shows it.
    BuildInterludeObjects(scene, art, options.hurtMarks || options.dev);
    FlowObjects flow = BuildFlowObjects(scene);
    // Last, so the level root has hidden itself before a level given at start shows it.
    InterfaceObjects ui = BuildInterfaceObjects(scene, art, options.level, options.interlude,
                                                options.quit, options.exitButton);
    ui.levelTitle.roomMarks = [map = engine::Ref<LevelMap>(&level.map)] {
        return map ? MarkedCells(*map) : RoomMarks{};
    };
    BuildMenuRoom(scene, level, environment, options.level == 0);

    // The manager survives scene loads: a scene built again wires the one that survived.
    GameManager& gm = GameManager::Instance() ? *GameManager::Instance() : flow.manager;
    gm.allLights = &level.lights;
    gm.player = &level.player;
    gm.you = &level.you;
    engine::Ref<UIManager> manager(&ui.manager);
    gm.showLevelText = [manager](int finished, std::function<void()> done) {
        if (manager) manager->ShowLevelText(finished, std::move(done));
    };
    gm.backToMenu = [manager] {
        if (manager) manager->ReturnToMenuAfterLastLevel();
    };
}

// A level given at start is the record's level while it loads (UIManager sets it), but it is
// saved only once it is in place: a level that cannot be loaded gives the record back the level
// it had, and the file never held another.
void SaveLaunchedLevelOnceLoaded(LevelMap& map) {
    const int kept = SaveData::Data().levelIndex;
    auto pending = std::make_shared<bool>(true);
    map.onLoaded = [pending] {
        if (std::exchange(*pending, false)) SaveData::Save();
    };
    map.onLoadFailed = [pending, kept,
                        told = std::move(map.onLoadFailed)](const LevelLoadFailure& failure) {
        if (std::exchange(*pending, false)) SaveData::Data().levelIndex = kept;
        if (told) told(failure);
    };
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const SceneOptions& options) {
    const SceneArt art = LoadSceneArt();

    // The areas in the order their behaviours take first-frame hooks and signals.
    // First, so the effects' player is in place before anything plays one.
    BuildAudioObjects(scene);
    LevelObjects level = BuildLevelObjects(scene, art);
    EnvironmentObjects environment = BuildEnvironmentObjects(scene, art, level.root);
    level.map.onRoomLight = environment.followRoomLight;
    if (options.map > 0) {
        // A map is played on its own: no flow moves on from it or saves progress.
        BuildMapObjects(scene, art, level, options.map);
    } else {
        BuildFlowAndInterface(scene, art, level, environment, options);
    }

    engine::Ref<LevelNotice> notice(&BuildLevelNotice(scene));
    level.map.onLoadFailed = [notice,
                              report = options.onLevelFailed](const LevelLoadFailure& failure) {
        if (notice) notice->Show(failure);
        if (report) report(failure);
    };
    if (options.level > 0 && options.map == 0) SaveLaunchedLevelOnceLoaded(level.map);
    BuildSaveNotice(scene);
    // After the hero, so the casts of his step are there when the view takes them.
    if (options.dev) BuildDevObjects(scene);
}

}  // namespace glimmer
