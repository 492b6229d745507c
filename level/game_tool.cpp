#include "level/game_tool.h"

#include "core/generic_tools.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"

namespace glimmer {

// The tweens hold the light weakly: a light destroyed mid-tween is simply no longer written.
void GameTool::OpenLight(engine::PointLight& l2d, float rang, std::function<void()> cb) {
    engine::Ref<engine::PointLight> light(&l2d);
    GenericTools::DelayFun(
        LightTime,
        [light, rang](float t) {
            if (light) light->outerRadius = rang * t;
        },
        std::move(cb));
}

void GameTool::CloseLight(engine::PointLight& l2d, float range, std::function<void()> cb) {
    engine::Ref<engine::PointLight> light(&l2d);
    GenericTools::DelayFun(
        LightTime,
        [light, range](float t) {
            if (light) light->outerRadius = (1 - t) * range;
        },
        std::move(cb));
}

}  // namespace glimmer
