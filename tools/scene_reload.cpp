/*
 * Checks one key every frame and, when it is pressed, has the engine reload the scene.
 */
#include "tools/scene_reload.h"

#include "engine/base/base.h"
#include "engine/loop/loop.h"

namespace glimmer {

void SceneReload::Update() {
    if (!engine::Engine::Current().input().KeyPressed(kReloadKey)) return;
    engine::Log::Info("reloading the scene");
    engine::Engine::Current().ReloadScene();
}

}  // namespace glimmer
