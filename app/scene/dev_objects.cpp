/*
 * Puts three development components on one object, DevTools, gives the shattering component's
 * camera the same framing as the game view, and returns references to all three for the caller to
 * wire up.
 */
#include "app/scene/dev_objects.h"

#include "app/scene/data/view.h"
#include "engine/scene/scene.h"
#include "tools/cast_view.h"
#include "tools/click_shatter.h"
#include "tools/scene_reload.h"

namespace glimmer {

DevObjects BuildDevObjects(engine::Scene& scene) {
    engine::GameObject& go = scene.CreateObject("DevTools");
    auto& casts = go.AddComponent<CastView>();
    auto& reload = go.AddComponent<SceneReload>();
    auto& shatter = go.AddComponent<ClickShatter>();
    // The game view's framing (app/game_view.cpp).
    shatter.camera.Frame(scene_data::kFramedSize);
    return {casts, reload, shatter};
}

}  // namespace glimmer
