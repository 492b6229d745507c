// SpriteExploder: breaks the part of a sprite under a world rectangle into triangle shards,
// each a small mesh object that shows the same part of the sprite's texture.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/base.h"

namespace engine {
class GameObject;
class Material;
class SpriteRenderer;
}  // namespace engine

namespace glimmer {

// A world-space rectangle: its lower-left corner and its size.
struct WorldRect {
    float x = 0, y = 0, width = 0, height = 0;
    engine::Vector2 center() const { return {x + width / 2, y + height / 2}; }
};

class SpriteExploder {
  public:
    // The piece size of the group form.
    static constexpr float kGroupPieceSize = 0.5f;

    // The shards of sprr's sprite under rect, gathered under one new object at the world
    // origin, all sharing one new material: a copy of sprr's with colour matColor and the
    // sprite's texture. A rectangle with no width or height gives the group empty.
    static engine::GameObject& GenerateTriangularPieces(engine::SpriteRenderer& sprr,
                                                        const WorldRect& rect,
                                                        engine::Color matColor);

    // The shards of the sprite on source under rect, about expectSize across, each a new
    // top-level object drawn with mat. Their texture coordinates come from source's sprite;
    // outside the sprite they run on past its region, up to the texture's edges.
    static std::vector<engine::GameObject*> GenerateTriangularPieces(
        engine::GameObject& source, const WorldRect& rect, float expectSize,
        const std::shared_ptr<engine::Material>& mat);

    // The sites of a w x h rectangle centred on the origin: the corners, the jittered
    // interior grid, then the points on the left and right and on the bottom and top sides.
    static std::vector<engine::Vector2> Sites(float w, float h, float expectSize);
};

}  // namespace glimmer
