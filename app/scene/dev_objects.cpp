#include "app/scene/dev_objects.h"

#include "engine/scene/scene.h"
#include "tools/cast_view.h"
#include "tools/scene_reload.h"

namespace glimmer {

DevObjects BuildDevObjects(engine::Scene& scene) {
    engine::GameObject& go = scene.CreateObject("DevTools");
    auto& casts = go.AddComponent<CastView>();
    auto& reload = go.AddComponent<SceneReload>();
    return {casts, reload};
}

}  // namespace glimmer
