// Rain: drops across the whole room from every level start (and restart) until the level ends
// or the menu comes back. Spawn calls are never closer than 0.02 s: faster rain launches
// several drops per call at the same average rate.
#pragma once

#include <memory>
#include <vector>

#include "core/signals.h"
#include "engine/base/base.h"
#include "engine/scene/scene.h"
#include "environment/rain_drop.h"

namespace glimmer {

class Rain : public engine::Behaviour {
  public:
    // Scene data: one drop (RainDrop, sprite, trigger collider) and the rain's rate and speeds.
    const engine::GameObject* rainDrop = nullptr;
    std::unique_ptr<RainPool> rainPool;
    float dropSpeedMin = 4;
    float dropSpeedMax = 9;
    float creatCountPerSecond = 10;
    static constexpr float height = 9.0f;
    static constexpr float weight = 16.0f;
    int creatCountPerOnce = 1;
    float inter = 0;
    static constexpr int kPoolSize = 128;

    // A new rate from now on (a rain falling goes on at it, with the drops it keeps out
    // made ahead again).
    void SetRate(float perSecond);
    void BeginRain();
    void EndRain();
    void CreatRainDrop();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    // The spawn calls' spacing and drops per call for creatCountPerSecond.
    void SpacingForRate();
    void StartSpawning();
    // Makes drops at the rain's start until the rain has as many as it keeps out at once:
    // the first into the pool, up to its size, the rest kept aside for the pool's maker. A
    // steady rain then makes no drop while it falls.
    void WarmPool();
    // About how many drops are out at once at most: the rate times a drop's mean time in the
    // air through the whole room with its fade, and a tenth more; at least the pool's size.
    int DropsToKeep() const;

    // A new hidden drop of this rain, ready to be dropped; null without a drop to copy.
    RainDrop* MakeDrop();
    RainDrop* CreatRain();
    void DropOne(RainDrop* rd);
    static void DropEnd(RainDrop* rd);

    // Between a level's start and its end. The level starts while its root is still hidden,
    // and a hidden rain's calls stop, so the spawning (re)starts whenever it is shown.
    bool raining_ = false;
    int made_ = 0;
    // Made, hidden and never handed out: what the maker gives before making more.
    std::vector<engine::Ref<RainDrop>> spares_;

    Connections connections_;
};

}  // namespace glimmer
