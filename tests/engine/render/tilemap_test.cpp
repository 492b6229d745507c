// Tile grids: the block order the level code reads, and where cells are drawn.
#include "engine/render/tilemap.h"

#include <gtest/gtest.h>

#include <vector>

#include "render_fixture.h"
#include "support/log_capture.h"

namespace {

using engine::CellBounds;
using engine::Color;
using engine::Tile;
using testing_support::Near;

// 32 x 18 = 576 cells, x from -16 to 15 and y from -9 to 8.
const CellBounds kRoom{-16, -9, 32, 18};

class TilemapTest : public testing_support::RenderTest {
  protected:
    TilemapTest() : grid(scene().CreateObject("level").AddComponent<engine::Tilemap>()) {
        renderer().set_lightingEnabled(false);
    }
    static std::shared_ptr<const Tile> MakeTile(const char* name, Color color) {
        auto tile = std::make_shared<Tile>();
        tile->name = name;
        tile->sprite = engine::Sprite::Create(Solid(color), {}, {0.5f, 0.5f}, 4);
        return tile;
    }
    engine::Tilemap& grid;
};

TEST_F(TilemapTest, BlockRunsXFastestFromTheBottomLeft) {
    auto a = MakeTile("a", {1, 0, 0}), b = MakeTile("b", {0, 1, 0});
    struct Case {
        int x, y;
        size_t index;
    };
    // The index is (y + 9) * 32 + (x + 16). Cell (0, 0) gives 9 * 32 + 16 = 304, and the top-right
    // cell (15, 8) gives 17 * 32 + 31 = 575.
    const Case cases[] = {{-16, -9, 0}, {15, 8, 575}, {0, 0, 304}, {-15, -9, 1}, {-16, -8, 32}};
    for (const Case& c : cases) grid.SetTile(c.x, c.y, a);
    grid.SetTile(3, 2, b);
    std::vector<const Tile*> block = grid.GetTilesBlock(kRoom);
    ASSERT_EQ(block.size(), 576u);
    for (const Case& c : cases) EXPECT_EQ(block[c.index], a.get()) << c.x << ", " << c.y;
    // Cell (3, 2) is column 3 + 16 = 19 of row 2 + 9 = 11.
    EXPECT_EQ(block[19 + 32 * 11], b.get());
    // Cells never set come back as null: all but the five of the table and the one "b".
    EXPECT_EQ(std::count(block.begin(), block.end(), nullptr), 576 - 6);
    // Identity, not equality: an identical copy is another tile.
    auto copy = std::make_shared<Tile>(*a);
    EXPECT_NE(copy.get(), block[0]);
}

TEST_F(TilemapTest, SetBlockAndRejectAWrongSize) {
    auto a = MakeTile("a", {1, 0, 0});
    // Null entries stand for empty cells, so only the two filled below, cells (0, 0) and (15, 8),
    // count as tiles.
    std::vector<std::shared_ptr<const Tile>> block(576);
    block[304] = a;
    block[575] = a;
    grid.SetTilesBlock(kRoom, block);
    EXPECT_EQ(grid.GetTile(0, 0), a.get());
    EXPECT_EQ(grid.GetTile(15, 8), a.get());
    EXPECT_EQ(grid.tileCount(), 2u);

    testing_support::LogCapture log;
    // 575 entries no longer match the 576 cells of the bounds. The whole call must be refused with
    // one error, leaving the earlier tiles in place.
    block.pop_back();
    grid.SetTilesBlock(kRoom, block);
    EXPECT_EQ(grid.tileCount(), 2u) << "a short block changes nothing";
    EXPECT_EQ(log.Errors().size(), 1u);
    // Setting null clears the cell.
    grid.SetTile(0, 0, nullptr);
    EXPECT_FALSE(grid.HasTile(0, 0));
}

TEST_F(TilemapTest, CellsAreDrawnOneUnitSquareFromTheGridOrigin) {
    grid.SetTile(0, 0, MakeTile("a", {1, 0, 0}));
    // The lowest corner cell covers x -16 to -15 and y -9 to -8, hence the sample at its middle,
    // (-15.5, -8.5).
    grid.SetTile(-16, -9, MakeTile("b", {0, 0, 1}));
    Render();
    EXPECT_TRUE(Near(At({0.5f, 0.5f}), {1, 0, 0}));
    EXPECT_TRUE(Near(At({-15.5f, -8.5f}), {0, 0, 1}));
    // Each point lies 0.3 beyond the left, right or top edge of cell (0, 0), whose neighbours are
    // empty.
    for (engine::Vector2 outside :
         {engine::Vector2{-0.3f, 0.5f}, engine::Vector2{1.3f, 0.5f}, engine::Vector2{0.5f, 1.3f}}) {
        EXPECT_TRUE(Near(At(outside), renderer().camera().background));
    }
    engine::Vector2 centre = grid.CellCenterWorld(0, 0);
    EXPECT_FLOAT_EQ(centre.x, 0.5f);
    EXPECT_FLOAT_EQ(centre.y, 0.5f);
    // The map's colour multiplies that of its tiles: red 1 becomes 0.5.
    grid.color = {0.5f, 0.5f, 0.5f, 1};
    Render();
    EXPECT_TRUE(Near(At({0.5f, 0.5f}), {0.5f, 0, 0}));
}

}  // namespace
