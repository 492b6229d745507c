// You: the beloved, the goal of every level. Stands on its marker cell, appears with the
// level and leaves, its light closing, whenever the level is left.
#pragma once

#include "core/signals.h"
#include "engine/scene/scene.h"
#include "level/tile_block.h"

namespace engine {
class PointLight;
}

namespace glimmer {

class You : public engine::Behaviour {
  public:
    const engine::Tile* selfPosTileBase = nullptr;
    engine::Ref<engine::PointLight> pointLight;

    void FindAndSetPos(const TileBlock& tiles);
    void StartLevel();
    void ExitLevel();

  protected:
    void Awake() override;

  private:
    Connections connections_;
};

}  // namespace glimmer
