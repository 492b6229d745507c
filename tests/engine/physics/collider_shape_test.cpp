// The shapes colliders keep between steps and the tile grid's short way to the cells a box
// covers: each checked against the plain computation it stands for.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/physics/collider.h"
#include "support/engine_fixture.h"

using engine::OrientedBox;
using engine::Vector2;
using testing_support::EngineTest;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Every solid cell tested one by one, as a unit box: those whose half-open span [x, x + 1)
// holds part of the box's bounds from their lower edge on (a box ending exactly on a cell's
// lower edge reaches into it, one starting exactly on its upper edge does not).
bool OverlapsAnyCell(const engine::TileGridCollider& grid, Vector2 origin, const OrientedBox& box) {
    const engine::Aabb b = box.Bounds();
    const Vector2 lo = b.min - origin, hi = b.max - origin;
    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) {
            if (!grid.IsSolid(x, y)) continue;
            if (!(lo.x < x + 1 && x <= hi.x && lo.y < y + 1 && y <= hi.y)) continue;
            OrientedBox cell{{origin.x + x + 0.5f, origin.y + y + 0.5f}, {0.5f, 0.5f}, 0};
            if (engine::Overlap(box, cell)) return true;
        }
    }
    return false;
}

using ColliderShapeTest = EngineTest;

TEST_F(ColliderShapeTest, TileGridOverlapAgreesWithEveryCellTestedAlone) {
    engine::GameObject& go = scene().CreateObject("grid");
    go.transform().set_position({-2.5f, 1, 0});
    auto& grid = go.AddComponent<engine::TileGridCollider>();
    grid.offset = {0.25f, 0};
    grid.Resize(6, 4);
    // A ragged pattern: edges, a hole, a lone cell.
    for (auto [x, y] : std::vector<std::pair<int, int>>{
             {0, 0}, {1, 0}, {2, 0}, {5, 0}, {0, 1}, {3, 2}, {5, 3}, {4, 3}}) {
        grid.SetSolid(x, y, true);
    }
    const Vector2 o{-2.25f, 1};
    const std::vector<OrientedBox> boxes = {
        {{o.x + 0.5f, o.y + 0.5f}, {0.1f, 0.1f}, 0},     // inside a solid cell
        {{o.x + 4.5f, o.y + 0.5f}, {0.1f, 0.1f}, 0},     // inside an empty one
        {{o.x + 3.0f, o.y + 2.5f}, {0.02f, 0.3f}, 0},    // across a cell's left edge
        {{o.x + 2.9f, o.y + 2.5f}, {0.1f, 0.1f}, 0},     // touching a solid cell's edge only
        {{o.x + 4.5f, o.y + 1.5f}, {0.5f, 0.5f}, 0},     // exactly an empty cell
        {{o.x + 3.5f, o.y + 1.5f}, {0.5f, 0.5f}, 0},     // an empty cell under a solid one
        {{o.x - 0.5f, o.y + 0.5f}, {0.6f, 0.1f}, 0},     // reaching in from the left
        {{o.x - 3.0f, o.y + 0.5f}, {0.5f, 0.5f}, 0},     // left of the grid
        {{o.x + 7.0f, o.y + 3.5f}, {0.5f, 0.5f}, 0},     // right of it
        {{o.x + 5.5f, o.y + 4.2f}, {0.1f, 0.25f}, 0},    // reaching down from above
        {{o.x + 5.5f, o.y + 4.2f}, {0.1f, 0.2f}, 0},     // touching the top edge only
        {{o.x + 3.0f, o.y + 2.0f}, {100, 100}, 0},       // covering it all
        {{o.x + 3.0f, o.y + 2.0f}, {kInf, 0.1f}, 0},     // endless across
        {{o.x + 4.0f, o.y + 1.5f}, {0.3f, 0.3f}, 45},    // turned, corner into a cell
        {{o.x + 4.0f, o.y + 1.5f}, {0.3f, 0.3f}, 30},    // turned, clear of it
        {{kNaN, o.y + 0.5f}, {0.1f, 0.1f}, 0},           // nowhere
        {{o.x + 0.5f, o.y + 0.5f}, {kNaN, 0.1f}, 0},     // of no size
        {{-1e30f, -1e30f}, {1, 1}, 0},                   // far off
        {{o.x + 5.9f, o.y + 3.5f}, {0.1f, 0.1f}, 0},     // up to the grid's right edge
        {{o.x + 5.5f, o.y + 3.9f}, {0.1f, 0.1f}, 0},     // up to its top edge
        {{o.x + 0.1f, o.y + 0.1f}, {0.1f, 0.1f}, 0},     // from its lower-left corner on
        {{o.x + 1.0f, o.y + 0.5f}, {0.5f, 0.25f}, 0},    // across two solid cells
        {{o.x + 4.0f, o.y + 3.0f}, {0, 0}, 0},           // a point on a solid cell's corner
        {{o.x + 4.5f, o.y + 3.5f}, {0, 0}, 0},           // a point inside one
        {{o.x + 2.75f, o.y + 2.5f}, {0.25f, 0.25f}, 0},  // touching a left edge, exactly
        {{o.x + 3.5f, o.y + 1.75f}, {0.25f, 0.25f}, 0},  // touching a lower edge, exactly
        {{o.x + 4.9f, o.y + 0.5f}, {0.2f, 0.2f}, 45},    // turned, into its range's last cell
        {{o.x + 4.8f, o.y + 1.2f}, {0.2f, 0.2f}, 45},    // turned, below-left of a cell
        {{o.x + 2.8f, o.y + 1.8f}, {0.2f, 0.2f}, 45},    // turned, below-left of another
    };
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(grid.Overlaps(boxes[i]), OverlapsAnyCell(grid, o, boxes[i])) << "box " << i;
    }
}

// Cells on every edge of the grid can be set; cells outside it are ignored, never wrapped onto
// a row or column inside.
TEST_F(ColliderShapeTest, TileGridSetsEdgeCellsAndIgnoresOutsideOnes) {
    auto& grid = scene().CreateObject("grid").AddComponent<engine::TileGridCollider>();
    grid.Resize(3, 2);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {3, 0}, {0, 2}, {0, -1}, {3, 1}}) {
        grid.SetSolid(x, y, true);
    }
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_FALSE(grid.IsSolid(x, y)) << x << "," << y;
    }
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {0, 1}, {2, 1}}) {
        grid.SetSolid(x, y, true);
        EXPECT_TRUE(grid.IsSolid(x, y)) << x << "," << y;
    }
    EXPECT_FALSE(grid.IsSolid(1, 0));
    EXPECT_FALSE(grid.IsSolid(1, 1));
}

// The box a collider keeps must follow whatever it is made from: its own and its parents'
// transforms, its offset and size, and a copy must make its own.
TEST_F(ColliderShapeTest, KeptWorldBoxFollowsEveryChange) {
    engine::GameObject& parent = scene().CreateObject("parent");
    engine::GameObject& child = scene().CreateObject("child", &parent);
    auto& box = child.AddComponent<engine::BoxCollider>();
    auto fresh = [&] {
        const engine::Transform& t = child.transform();
        engine::Vector3 scale = t.lossyScale();
        engine::Vector3 c = t.TransformPoint({box.offset.x, box.offset.y, 0});
        return OrientedBox{
            {c.x, c.y},
            {std::fabs(box.size.x * scale.x) * 0.5f, std::fabs(box.size.y * scale.y) * 0.5f},
            t.eulerAngles().z};
    };
    auto same = [&](const char* after) {
        const OrientedBox kept = box.WorldBox();
        const OrientedBox want = fresh();
        EXPECT_EQ(kept.center, want.center) << after;
        EXPECT_EQ(kept.halfExtents, want.halfExtents) << after;
        EXPECT_EQ(kept.angleDegrees, want.angleDegrees) << after;
        const engine::Aabb bounds = box.WorldBounds(), wantBounds = want.Bounds();
        EXPECT_EQ(bounds.min, wantBounds.min) << after;
        EXPECT_EQ(bounds.max, wantBounds.max) << after;
    };
    same("made");
    child.transform().set_localPosition({1, 2, 0});
    same("own move");
    parent.transform().set_position({-3, 0.5f, 0});
    same("parent's move");
    parent.transform().set_localScale({2, -1, 1});
    same("parent's scale");
    parent.transform().set_localEulerAngles({0, 0, 30});
    same("parent's turn");
    box.offset = {0.5f, -0.25f};
    same("offset");
    box.size = {3, 0.5f};
    same("size");
    child.transform().set_localEulerAngles({0, 0, -10});
    same("own turn");
    child.transform().set_localPosition({-1, 0, 0});
    same("own move after the turn");
    engine::GameObject& other = scene().CreateObject("other");
    other.transform().set_position({10, 10, 0});
    child.SetParent(&other);
    same("new parent");
    // A scale far up the chain under a move not yet read: the move must not hide it.
    engine::GameObject& top = scene().CreateObject("top");
    other.SetParent(&top);
    same("under a new top");
    other.transform().set_localPosition({2, 2, 0});
    top.transform().set_localScale({0.5f, 3, 1});
    same("a move, then a scale above it");
    top.transform().set_localEulerAngles({0, 0, 90});
    child.transform().set_localPosition({0, 1, 0});
    same("a turn above, then an own move");
    top.transform().set_position({1, 1, 0});
    same("the top's move alone");
    engine::GameObject& tpl = scene().CreateTemplate("tpl");
    tpl.AddComponent<engine::BoxCollider>().size = {2, 2};
    (void)tpl.GetComponent<engine::BoxCollider>()->WorldBox();  // kept in the template
    engine::GameObject& copy = scene().Instantiate(tpl);
    copy.transform().set_position({5, 0, 0});
    EXPECT_EQ(copy.GetComponent<engine::BoxCollider>()->WorldBox().center, Vector2(5, 0));
}

}  // namespace
