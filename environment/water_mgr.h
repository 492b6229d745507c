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

    // Splashes made with the first water, and the most the pool keeps, at the least: a room
    // whose falls and rain can have more out at once makes and keeps that many
    // (SplashDemand). Beyond it the pool grows to a peak once and keeps what it grew.
    static constexpr int kSplashesMadeAhead = 128;
    static constexpr int kMostSplashesKept = 320;

    // About how many splashes are out at once at most under falls pouring onto water and a
    // rain of so many drops a second, each splashing once at most: a splash is out a second
    // (and to the next frame), a fall pushes at its mean spacing, and a quarter over the mean
    // covers what the count wanders.
    static int SplashDemand(size_t falls, float rainPerSecond);

    // Scene data: the rain's rate, which sizes the splash pool with the falls.
    float rainPerSecond = 0;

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
    // Makes the splashes this room's falls and rain can have out at once, and widens the pool
    // to keep them; CreatWater calls it, and so must whoever changes rainPerSecond later.
    void SizeSplashPool();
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
    // Makes splashes up to count and puts them back, hidden.
    void WarmSplashes(int count);

    int splashesMade_ = 0;
    static engine::Ref<WaterMgr> instance_;

    Connections connections_;
};

// Whether cell (x, y) of the room holds a tile; every cell outside the room is empty.
bool HadTile(const TileBlock& tiles, int x, int y);

}  // namespace glimmer
