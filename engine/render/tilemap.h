// A tile grid: integer cells, one world unit square each, holding tile references. Cell
// (0, 0) has its lower-left corner at the grid object's origin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// A box of cells: x from x to x + width - 1, y from y to y + height - 1.
struct CellBounds {
    int x = 0, y = 0, width = 0, height = 0;
    size_t count() const {
        return width > 0 && height > 0 ? static_cast<size_t>(width) * height : 0;
    }
};

class Tilemap : public Renderer {
  public:
    Color color = Color::White();

    void SetTile(int x, int y, std::shared_ptr<const Tile> tile);
    // Null for an empty cell.
    const Tile* GetTile(int x, int y) const;
    bool HasTile(int x, int y) const { return GetTile(x, y) != nullptr; }
    void ClearAllTiles() {
        cells_.clear();
        CellsChanged();
    }
    size_t tileCount() const { return cells_.size(); }

    // The references over a box, entry (i, j) at index i + width * j: x runs fastest, rows go
    // upward from the bottom; an empty cell is null.
    std::vector<const Tile*> GetTilesBlock(CellBounds bounds) const;
    // The reverse; a block of the wrong size changes nothing and logs an error.
    void SetTilesBlock(CellBounds bounds, std::span<const std::shared_ptr<const Tile>> tiles);

    // The world point at the centre of a cell.
    Vector2 CellCenterWorld(int x, int y) const;

    void Collect(DrawList& list) override;
    // Changes whenever a cell does, and never repeats across grids: what a drawing of the
    // cells is kept under.
    uint64_t cellsVersion() const { return cellsVersion_; }

  private:
    friend class TileLayers;
    void CellsChanged();

    // Ordered bottom row first, then by x: a stable drawing order.
    std::map<std::pair<int, int>, std::shared_ptr<const Tile>> cells_;
    uint64_t cellsVersion_ = 0;
};

}  // namespace engine
