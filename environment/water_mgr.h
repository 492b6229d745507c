// WaterMgr: lays a sheet of water on every exposed top surface of the level and pours a
// waterfall from every open end of a sheet down to the surface below, rebuilt on every
// loadLevel; answers which water body covers a point; owns the splash pool all bodies share.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/game_config.h"
#include "core/signals.h"
#include "engine/base/base.h"
#include "engine/scene/scene.h"
#include "environment/splash_pool.h"
#include "level/tile_block.h"

namespace glimmer {

class Water_hor;
class Water_ver;

class WaterMgr : public engine::Behaviour {
  public:
    static constexpr int kColumns = GameConfig::mapWidth;
    static constexpr int kRows = GameConfig::mapHeight + 1;  // and one just above the room
    using IndexGrid = std::array<std::array<int32_t, kRows>, kColumns>;

    // Splashes made with the first water, and the most the pool keeps: a busy room's rain
    // has 140 to 250 out at once, so the pool grows to its peak once and keeps what it grew.
    static constexpr int kSplashesMadeAhead = 128;
    static constexpr int kMostSplashesKept = 320;

    // The live manager, or null.
    static WaterMgr* Instance() { return instance_.get(); }

    // Scene data: a body (Water_hor, mesh, box collider), a waterfall (Water_ver, mesh) and a
    // splash (particle system).
    const engine::GameObject* bodyTemplate = nullptr;
    const engine::GameObject* fallTemplate = nullptr;
    const engine::GameObject* splashTemplate = nullptr;

    IndexGrid waterHorIndex{};
    std::vector<engine::Ref<Water_hor>> horWaterList;
    std::vector<engine::Ref<Water_ver>> verWaterList;
    std::shared_ptr<SplashPool> horWaterPool;

    void CreatWater(const TileBlock& tiles);
    // The body whose band covers pos (0.1 into the neighbouring columns), or null.
    Water_hor* GetPosWater(engine::Vector3 pos) const;

  protected:
    void Awake() override;

  private:
    struct Cell {
        int c, r;
    };
    // The hero's push on the water under his feet (he raises waterPush).
    void Push(const WaterPush& push);
    void Clear();
    void FlagSurfaces(const TileBlock& tiles);
    void FindRuns(std::vector<Cell>& runs) const;
    void FindFalls(const TileBlock& tiles, const std::vector<Cell>& runs,
                   std::vector<Cell>& falls) const;
    void MakeBodies(const TileBlock& tiles, const std::vector<Cell>& runs);
    void MakeFalls(const std::vector<Cell>& falls);
    engine::ParticleSystem* CreatSplash();
    // Makes the splashes made ahead and puts them back, so that a light rain makes none; a
    // heavier one makes what it needs beyond them once, the first time its peak comes.
    void WarmSplashes();

    int splashesMade_ = 0;
    static engine::Ref<WaterMgr> instance_;

    Connections connections_;
};

// Whether cell (x, y) of the room holds a tile; every cell outside the room is empty.
bool HadTile(const TileBlock& tiles, int x, int y);

}  // namespace glimmer
