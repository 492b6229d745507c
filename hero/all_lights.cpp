/*
 * Replays the hero's latest lives as lights. lights, lightFade and paths run in parallel: index i
 * is the same life in all three, so they grow, shrink and clear together. A death closes the
 * lights; the life's path then arrives through lifePath and, if kept, restarts every replay from
 * step zero, and FixedUpdate moves each light until its path is used up. When a level is finished
 * or left, paths go back to the pool shared with the hero and light objects wait in a queue for
 * reuse.
 */
#include "hero/all_lights.h"

#include "core/generic_tools.h"
#include "core/save_data.h"
#include "engine/base/base.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "hero/player.h"
#include "level/game_tool.h"

namespace glimmer {

void AllLights::Awake() {
    lightFade.reserve(256);
    pathDataPool = LinkPathPool();
    using namespace signals;
    connections_.Listen(lifePath, this, &AllLights::SetLight);
    connections_.Listen(playerDie, this, &AllLights::CloseLight);
    connections_.Listen(nextLevel, this, &AllLights::RecyleLights);
    connections_.Listen(backMenu, BackMenuStage::leaveLevel, this, &AllLights::RecyleLights);
}

void AllLights::OnDestroy() {
    // The fades' end callbacks capture this, so none may outlive the object.
    for (auto& handle : lightFade) {
        if (handle) GenericTools::StopRoutine(handle);
    }
    UnLinkPathPool();
}

engine::Vector3 AllLights::OriginPos() const {
    return player ? player->originPos : engine::Vector3{-9.5f, 0, 0};
}

void AllLights::SetLight(const PathRef& path) {
    int n = SaveData::Data().rememerCount;
    if (n <= 0) return;  // remember nothing; the path is let go
    // At the limit the oldest life gives way: with a limit of 3, the fourth death drops index 0
    // from all three lists. Its light joins the back of the queue, where the loop below can take
    // it at once.
    if (static_cast<int>(lights.size()) >= n && static_cast<int>(paths.size()) >= n) {
        if (lights[0]) lightQueue.emplace_back(&lights[0]->gameObject());
        if (lightFade[0]) GenericTools::StopRoutine(lightFade[0]);
        lights.erase(lights.begin());
        lightFade.erase(lightFade.begin());
        if (pathDataPool) pathDataPool->EnPool(paths[0]);
        paths.erase(paths.begin());
    }
    engine::GameObject* lightObject = nullptr;
    // An entry whose object is gone reads as null and is dropped until a live one turns up.
    while (!lightObject && !lightQueue.empty()) {
        lightObject = lightQueue.front().get();
        lightQueue.pop_front();
    }
    if (!lightObject) {
        if (!lightTemplate) return;
        lightObject = &scene().Instantiate(*lightTemplate, &gameObject());
    }
    lightObject->SetActive(true);
    engine::PointLight* light = lightObject->GetComponentInChildren<engine::PointLight>();
    if (!light) return;
    light->color = SaveData::Data().remererLightRandColor
                       ? engine::Color::HSVToRGB(engine::Random::Value(), 0.6f, 1.0f)
                       : engine::Color::White();
    lights.emplace_back(light);
    lightFade.emplace_back();
    paths.push_back(path);
    ReplayAllLight();
}

void AllLights::ReplayAllLight() {
    fixedIndex = 0;
    hadClose.clear();
    engine::Vector3 origin = OriginPos();
    float radius = SaveData::Data().remererLightSize * baseLightSize;
    for (size_t i = 0; i < lights.size(); ++i) {
        // Rewound even where the light is gone, since FixedUpdate still steps that path.
        paths[i]->pointer = 0;
        if (!lights[i]) continue;
        lights[i]->transform().set_position(origin);
        GameTool::OpenLight(*lights[i], radius, nullptr);
    }
}

void AllLights::CloseLight() {
    for (size_t i = 0; i < lights.size(); ++i) {
        if (lightFade[i]) {
            GenericTools::StopRoutine(lightFade[i]);
            lightFade[i] = {};
        }
        if (lights[i]) GameTool::CloseLight(*lights[i], lights[i]->outerRadius, nullptr);
    }
}

void AllLights::FixedUpdate() {
    for (size_t i = 0; i < paths.size(); ++i) {
        int index = static_cast<int>(i);
        if (hadClose.contains(index)) continue;
        // Asked once per step, as a call takes at most one entry; z stays untouched.
        engine::Vector2 d = paths[i]->GetSpeedByTime(fixedIndex);
        if (lights[i]) {
            engine::Transform& t = lights[i]->transform();
            t.set_position(t.position() + engine::Vector3(d.x, d.y, 0));
        }
        if (paths[i]->Finished()) {
            // The last entry is taken, so the light shrinks to 0.5 instead of going out: from 1.5,
            // halfway is 0.25 + 0.75 = 1.0.
            float startSize = SaveData::Data().remererLightSize * baseLightSize;
            engine::Ref<engine::PointLight> light = lights[i];
            lightFade[i] = GenericTools::DelayFun(
                GameTool::LightTime,
                [light, startSize](float t) {
                    if (light) light->outerRadius = t * 0.5f + (1 - t) * startSize;
                },
                [this, index] {
                    if (static_cast<size_t>(index) < lightFade.size()) lightFade[index] = {};
                });
            // Without this mark a finished path would start a new fade on every step.
            hadClose.insert(index);
        }
    }
    fixedIndex += 1;
}

void AllLights::RecyleLights() {
    lightQueue.clear();
    for (size_t i = 0; i < lights.size(); ++i) {
        if (!lights[i]) continue;
        engine::Ref<engine::GameObject> object(&lights[i]->gameObject());
        lightQueue.push_back(object);
        // Stopped first, or the fade and the closing would both set outerRadius.
        if (lightFade[i]) {
            GenericTools::StopRoutine(lightFade[i]);
            lightFade[i] = {};
        }
        GameTool::CloseLight(*lights[i], lights[i]->outerRadius, [object] {
            if (object) object->SetActive(false);
        });
    }
    for (auto& path : paths) {
        if (pathDataPool) pathDataPool->EnPool(path);
    }
    lights.clear();
    paths.clear();
    hadClose.clear();
    lightFade.clear();
}

}  // namespace glimmer
