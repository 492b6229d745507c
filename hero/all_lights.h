// AllLights: every life of the current level that ended on a trap, as a small point light that
// walks the same path again, step by step, from the spawn point.
#pragma once

#include <deque>
#include <memory>
#include <set>
#include <vector>

#include "core/signals.h"
#include "engine/loop/loop.h"
#include "engine/scene/scene.h"
#include "hero/path_pool.h"

namespace engine {
class GameObject;
class PointLight;
}  // namespace engine

namespace glimmer {

class Player;

class AllLights : public engine::Behaviour {
  public:
    static constexpr float baseLightSize = 1.5f;

    // Scene data: the memory light, a scene object carrying a point light.
    engine::Ref<engine::GameObject> lightTemplate;
    // Where replays start; scene data (the game manager's hero).
    engine::Ref<Player> player;

    void SetLight(const PathRef& path);
    void ReplayAllLight();
    void RecyleLights();

    size_t lightCount() const { return lights.size(); }
    engine::PointLight* LightAt(size_t i) const { return lights[i].get(); }
    const std::vector<PathRef>& Paths() const { return paths; }

  protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    void CloseLight();
    engine::Vector3 OriginPos() const;

    std::deque<engine::Ref<engine::GameObject>> lightQueue;
    std::vector<engine::Ref<engine::PointLight>> lights;
    std::vector<engine::RoutineHandle> lightFade;
    std::vector<PathRef> paths;
    std::set<int> hadClose;
    int fixedIndex = 0;
    std::shared_ptr<PathPool> pathDataPool;

    Connections connections_;
};

}  // namespace glimmer
