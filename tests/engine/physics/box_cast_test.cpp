#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/collider.h"
#include "support/engine_fixture.h"

using testing_support::EngineTest;

namespace {

class BoxCastTest : public EngineTest {
  protected:
    engine::PhysicsWorld& world() { return engine().physics(); }

    engine::BoxCollider& Box(const char* name, engine::Vector2 center, engine::Vector2 size,
                             int layer = 0) {
        engine::GameObject& go = scene().CreateObject(name);
        go.transform().set_position({center.x, center.y, 0});
        go.set_layer(layer);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.size = size;
        return box;
    }

    // A room-like grid at (-16, -9): cell (c, r) is world x c-16..c-15, y r-9..r-8.
    engine::TileGridCollider& Grid(std::initializer_list<std::pair<int, int>> cells) {
        engine::GameObject& go = scene().CreateObject("level");
        go.transform().set_position({-16, -9, 0});
        auto& grid = go.AddComponent<engine::TileGridCollider>();
        grid.Resize(32, 18);
        for (auto [c, r] : cells) grid.SetSolid(c, r, true);
        return grid;
    }
};

TEST_F(BoxCastTest, HitDistancesAreExact) {
    auto& wall = Box("wall", {5, 0}, {2, 10});  // left face at x = 4
    struct Case {
        engine::Vector2 origin, size, dir;
        float distance;
        bool hit;
        float expected;
    };
    const Case cases[] = {
        {{0, 0}, {0.1f, 1}, {1, 0}, 10, true, 3.95f},  // thin box: its face meets x = 4
        {{0, 0}, {1, 1}, {1, 0}, 10, true, 3.5f},
        {{0, 0}, {1, 1}, {1, 0}, 3.49f, false, 0},    // stops short
        {{0, 0}, {1, 1}, {1, 0}, 3.5f, true, 3.5f},   // just reaches
        {{0, 0}, {1, 1}, {-1, 0}, 10, false, 0},      // away from it
        {{0, 5.5f}, {1, 1}, {1, 0}, 10, false, 0},    // slides along its top face
        {{0, 5.4f}, {1, 1}, {1, 0}, 10, true, 3.5f},  // clips its top
        {{3.5f, 0}, {1, 1}, {1, 0}, 10, true, 0},     // already flush
        {{0, 0}, {1, 1}, {2, 0}, 10, true, 3.5f},     // direction need not be unit
        {{0, 0}, {1, 1}, {0, 0}, 10, false, 0},       // no direction: no cast
    };
    for (const Case& c : cases) {
        engine::RaycastHit hit = world().BoxCast(c.origin, c.size, 0, c.dir, c.distance, -1);
        ASSERT_EQ(static_cast<bool>(hit), c.hit) << c.origin.x << "," << c.origin.y;
        if (c.hit) {
            EXPECT_FLOAT_EQ(hit.distance, c.expected);
            EXPECT_EQ(hit.collider, &wall);
            // Where the cast box's centre stops, along the direction.
            EXPECT_FLOAT_EQ(hit.point.x, c.origin.x + c.expected);
            EXPECT_FLOAT_EQ(hit.point.y, c.origin.y);
        }
    }
    // Overlap tests take the box's full size.
    EXPECT_EQ(world().OverlapBox({2.9f, 0}, {1, 1}, 0, -1), nullptr);
    EXPECT_EQ(world().OverlapBox({3.6f, 0}, {1, 1}, 0, -1), &wall);
}

TEST_F(BoxCastTest, NearestColliderOnTheMaskWins) {
    Box("far", {8, 0}, {1, 1}, 1);
    auto& nearOther = Box("near-other-layer", {3, 0}, {1, 1}, 2);
    auto& trigger = Box("trigger", {2, 0}, {1, 1}, 1);
    trigger.isTrigger = true;
    engine::RaycastHit hit = world().BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 20, 1 << 1);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), "far");
    EXPECT_FLOAT_EQ(hit.distance, 7.0f);
    EXPECT_EQ(world().BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 20, -1).collider, &nearOther);

    nearOther.gameObject().SetActive(false);
    EXPECT_EQ(world().BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 20, -1).collider->name(), "far");
}

TEST_F(BoxCastTest, CastsCanIgnoreCollidersHoldingTheirStart) {
    auto& self = Box("self", {0, 0}, {1, 2});
    auto& floor = Box("floor", {0, -3}, {10, 2});
    EXPECT_EQ(world().BoxCast({0, 0}, {0.8f, 0.1f}, 0, {0, -1}, 5, -1).collider, &self);
    world().queriesStartInColliders = false;
    auto hit = world().BoxCast({0, 0}, {0.8f, 0.1f}, 0, {0, -1}, 5, -1);
    EXPECT_EQ(hit.collider, &floor);
    EXPECT_FLOAT_EQ(hit.distance, 1.95f);
}

TEST_F(BoxCastTest, TileGridStopsTheBoxAtTheFirstSolidCell) {
    // A floor row 2 (y -7..-6) under the column of x = 0, and a wall at column 20.
    auto& grid = Grid({{15, 2}, {16, 2}, {17, 2}, {20, 3}, {20, 4}});
    world().queriesStartInColliders = false;

    // Hero-sized stand test from (0.5, -5.5): half height 0.5, box width 0.6.
    auto down = world().BoxCast({0.5f, -5.5f}, {0.6f, 0.1f}, 0, {0, -1}, 0.5f, -1);
    ASSERT_TRUE(down);
    EXPECT_EQ(down.collider, &grid);
    EXPECT_NEAR(down.distance, 0.45f, 1e-6);  // float precision of the sums

    // Horizontally into the wall at x = 4 (column 20), box 0.1 wide.
    auto right = world().BoxCast({0.5f, -5.5f}, {0.1f, 0.8f}, 0, {1, 0}, 10, -1);
    ASSERT_TRUE(right);
    EXPECT_NEAR(right.distance, 3.45f, 1e-6);

    // The start cell's own grid is ignored when it holds the start point.
    grid.SetSolid(16, 3, true);
    EXPECT_FALSE(world().BoxCast({0.5f, -5.5f}, {0.6f, 0.1f}, 0, {0, -1}, 0.5f, -1));
}

// Meeting a floor cell and a wall cell at the same distance (a cast into an inner corner), the
// grid reports the lower row's cell: the floor, which the motion code takes for a landing, as
// the kept ways were found with.
TEST_F(BoxCastTest, ACastIntoAnInnerCornerMeetsTheFloorFirst) {
    // Floor cell x 0..1, y -7..-6; wall cell x 1..2, y -6..-5; the box 0.125 from both.
    auto& grid = Grid({{16, 2}, {17, 3}});
    world().queriesStartInColliders = false;
    auto hit = world().BoxCast({0.5f, -5.5f}, {0.75f, 0.75f}, 0, {1, -1}, 2, -1);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, &grid);
    EXPECT_NEAR(hit.distance, 0.125f * std::sqrt(2.0f), 1e-6);
    EXPECT_EQ(hit.normal.x, 0);
    EXPECT_EQ(hit.normal.y, 1);
}

TEST_F(BoxCastTest, TurnedBoxesMeetWhereTheirCornersDo) {
    // A square turned 45 degrees: its left corner sits at x = 5 - sqrt(2)/2.
    engine::GameObject& go = scene().CreateObject("diamond");
    go.transform().set_position({5, 0, 0});
    go.transform().set_localEulerAngles({0, 0, 45});
    go.AddComponent<engine::BoxCollider>();
    auto hit = world().BoxCast({0, 0}, {0.2f, 0.2f}, 0, {1, 0}, 10, -1);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(2.0f) / 2 - 0.1f, 1e-4);

    // The cast's own box can be turned as well.
    auto turned = world().BoxCast({0, 0}, {0.2f, 0.2f}, 45, {1, 0}, 10, -1);
    ASSERT_TRUE(turned);
    // Two diamonds meet corner to corner: (0.1 + 0.5) * sqrt(2) short of the centre.
    EXPECT_NEAR(turned.distance, 5 - 0.6f * std::sqrt(2.0f), 1e-4);
}

// Casts see an object's switching at once, with or without a step between, whether it is
// switched itself, through a parent or by moving it under another; and two colliders at the
// same distance go to the one made first, whichever was switched on last.
TEST_F(BoxCastTest, CastsFollowObjectsSwitchedAndMovedBetweenThem) {
    UseFrameTime(0.02);  // one physics step a frame
    auto& first = Box("first", {3, 0}, {1, 1});
    auto& second = Box("second", {3, 0}, {1, 1});
    engine::GameObject& off = scene().CreateObject("off");
    off.SetActive(false);
    engine::GameObject& on = scene().CreateObject("on");
    auto& nearer = Box("nearer", {2, 0}, {1, 1});
    nearer.gameObject().SetParent(&off);
    auto cast = [&] { return world().BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 20, -1).collider; };
    auto overlap = [&] { return world().OverlapBox({3, 0}, {0.5f, 0.5f}, 0, -1); };
    ASSERT_EQ(cast(), &first);

    const struct {
        const char* what;
        std::function<void()> change;
        bool stepAfter;
        engine::Collider* cast;
        engine::Collider* overlap;
    } cases[] = {
        {"first off", [&] { first.gameObject().SetActive(false); }, false, &second, &second},
        {"first on again", [&] { first.gameObject().SetActive(true); }, false, &first, &first},
        {"first off for a step", [&] { first.gameObject().SetActive(false); }, true, &second,
         &second},
        {"first back after the step", [&] { first.gameObject().SetActive(true); }, false, &first,
         &first},
        {"the parent on", [&] { off.SetActive(true); }, true, &nearer, &first},
        {"the parent off", [&] { off.SetActive(false); }, false, &first, &first},
        {"moved under an active parent", [&] { nearer.gameObject().SetParent(&on); }, false,
         &nearer, &first},
        {"moved back under the inactive one", [&] { nearer.gameObject().SetParent(&off); }, true,
         &first, &first},
        {"made a trigger", [&] { first.isTrigger = true; }, false, &second, &first},
        {"made solid again", [&] { first.isTrigger = false; }, false, &first, &first},
        {"disabled", [&] { first.enabled = false; }, true, &second, &second},
        {"enabled", [&] { first.enabled = true; }, false, &first, &first},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        if (c.stepAfter) StepFrame();
        EXPECT_EQ(cast(), c.cast);
        EXPECT_EQ(overlap(), c.overlap);
    }
}

}  // namespace
