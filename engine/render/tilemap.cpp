/*
 * Keeps a sparse map of cells and turns it into quads, bottom row first. Edits go through SetTile,
 * which moves the version number along, so a drawing kept under the old number can be told from
 * the current cells. Block reads and writes go cell by cell through the single-cell methods.
 */
#include "engine/render/tilemap.h"

#include <string>

#include "engine/base/log.h"
#include "engine/render/detail/draw_list.h"
#include "engine/scene/game_object.h"

namespace engine {

void Tilemap::CellsChanged() {
    // One counter serves every grid, so two grids can't share a number once changed; 0 is left for
    // a grid that never was.
    static uint64_t next = 0;
    cellsVersion_ = ++next;
}

void Tilemap::SetTile(int x, int y, std::shared_ptr<const Tile> tile) {
    // The version moves even when the cell ends up as it was. Keys are row first, {y, x}, and a
    // null tile removes the entry, so stored tiles are never null here.
    CellsChanged();
    if (tile) {
        cells_[{y, x}] = std::move(tile);
    } else {
        cells_.erase({y, x});
    }
}

const Tile* Tilemap::GetTile(int x, int y) const {
    auto it = cells_.find({y, x});
    return it == cells_.end() ? nullptr : it->second.get();
}

std::vector<const Tile*> Tilemap::GetTilesBlock(CellBounds bounds) const {
    std::vector<const Tile*> block(bounds.count(), nullptr);
    for (int j = 0; j < bounds.height && !block.empty(); ++j) {
        for (int i = 0; i < bounds.width; ++i) {
            // In a box 3 wide, i = 2 and j = 1 land at index 5, the last entry of the second row.
            block[static_cast<size_t>(i) + static_cast<size_t>(bounds.width) * j] =
                GetTile(bounds.x + i, bounds.y + j);
        }
    }
    return block;
}

void Tilemap::SetTilesBlock(CellBounds bounds, std::span<const std::shared_ptr<const Tile>> tiles) {
    // Compared before the first write, so a mismatch can't leave the block half applied. Null
    // entries empty their cells.
    if (tiles.size() != bounds.count()) {
        Log::Error("tile block of " + std::to_string(tiles.size()) + " entries for a box of " +
                   std::to_string(bounds.count()) + " cells");
        return;
    }
    for (int j = 0; j < bounds.height; ++j) {
        for (int i = 0; i < bounds.width; ++i) {
            SetTile(bounds.x + i, bounds.y + j,
                    tiles[static_cast<size_t>(i) + static_cast<size_t>(bounds.width) * j]);
        }
    }
}

Vector2 Tilemap::CellCenterWorld(int x, int y) const {
    // Cell (2, -1) has its centre at (2.5, -0.5) in the grid's own space.
    return transform()
        .TransformPoint({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0})
        .xy();
}

void Tilemap::Collect(DrawList& list) {
    if (cells_.empty() || color.a <= 0) return;
    const Material& mat = MaterialFor(0);
    Matrix4x4 m = transform().DrawnLocalToWorld();
    // Tiles sharing one image (an atlas) join one item, so the grid costs one draw call.
    const Image* open = nullptr;
    for (const auto& [cell, tile] : cells_) {
        const Sprite& sprite = tile->sprite;
        if (!sprite.valid()) continue;
        // Only neighbours in cell order join: images A, A, B, A make three items. An invalid
        // sprite is skipped without closing the open item.
        if (sprite.texture.get() != open) {
            if (open) list.End(&mat);
            list.Begin(sortingOrder, sprite.texture, mat.blend);
            open = sprite.texture.get();
        }
        // The sprite's pivot sits at the cell's centre.
        Vector2 center{static_cast<float>(cell.second) + 0.5f,
                       static_cast<float>(cell.first) + 0.5f};
        SpriteBounds b = sprite.bounds();
        Vector2 local[4] = {center + b.min, center + Vector2{b.max.x, b.min.y}, center + b.max,
                            center + Vector2{b.min.x, b.max.y}};
        Vector2 world[4];
        for (int i = 0; i < 4; ++i) world[i] = m.MultiplyPoint(local[i]).xy();
        Vector2 uv[4] = {sprite.UvAt(b.min), sprite.UvAt({b.max.x, b.min.y}), sprite.UvAt(b.max),
                         sprite.UvAt({b.min.x, b.max.y})};
        list.AddQuad(world, color * tile->color * mat.color, uv);
    }
    if (open) list.End(&mat);
}

}  // namespace engine
