/*
 * Intersects polygon pairs whose overlap can be worked out by hand and measures the result with
 * SignedArea. Subjects and clips of either winding go in, and counter-clockwise polygons come out,
 * so each result has a positive area. Result points are rounded to a grid, thousandths unless the
 * caller gives a step, so areas are compared with a tolerance.
 */
#include "engine/geometry/polygon_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::IntersectPolygons;
using engine::Polygon2;
using engine::SignedArea;
using engine::Vector2;

// Clockwise only while x0 < x1 and y0 < y1; swapping one pair would turn the winding round.
Polygon2 Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};  // clockwise, as the shatter gives it
}

double AreaOf(const std::vector<Polygon2>& polygons) {
    double sum = 0;
    for (const auto& p : polygons) sum += SignedArea(p);
    return sum;
}

struct ClipCase {
    const char* name;
    Polygon2 subject, clip;
    size_t polygons;
    double area;
};

TEST(IntersectPolygons, AreasOfOverlaps) {
    // Areas come from simple cuts. The triangle across the border has area 2 and loses the tip
    // above y = 1, which is 1 wide and 1 high, so 2 - 0.5 = 1.5 is left. Boxes that share only an
    // edge overlap in a strip of no width, which must give no polygon at all.
    const std::vector<ClipCase> cases = {
        {"triangle inside", {{0, 0}, {0.5f, 0}, {0, 0.5f}}, Box(-1, -1, 1, 1), 1, 0.125},
        {"half overlap", Box(0, 0, 2, 2), Box(1, 0, 3, 2), 1, 2},
        {"corner overlap", Box(0, 0, 2, 2), Box(1, 1, 3, 3), 1, 1},
        {"disjoint", Box(0, 0, 1, 1), Box(2, 2, 3, 3), 0, 0},
        {"touching edges only", Box(0, 0, 1, 1), Box(1, 0, 2, 1), 0, 0},
        {"triangle across the border", {{-1, 0}, {1, 0}, {0, 2}}, Box(-2, -2, 2, 1), 1, 1.5},
        {"square cut by a triangle", Box(-1, -1, 1, 1), {{0, 0}, {2, 0}, {0, 2}}, 1, 1},
    };
    for (const ClipCase& c : cases) {
        auto out = IntersectPolygons(c.subject, c.clip);
        EXPECT_EQ(out.size(), c.polygons) << c.name;
        EXPECT_NEAR(AreaOf(out), c.area, 1e-4) << c.name;
        for (const auto& p : out) EXPECT_GT(SignedArea(p), 0) << c.name << ": counter-clockwise";
    }
}

TEST(IntersectPolygons, PointsComeBackOnTheGrid) {
    Polygon2 tri = {{0.12345f, 0.2f}, {0.6f, 0.2f}, {0.3f, 0.77777f}};
    auto out = IntersectPolygons(tri, Box(-1, -1, 1, 1));
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].size(), 3u);
    // The box holds the whole triangle, so rounding is all that can move its corners: 0.12345
    // becomes 0.123 and 0.77777 becomes 0.778. Seeing either value shows that the points were
    // rounded and not just passed through.
    bool sawRounded = false;
    for (Vector2 p : out[0]) {
        EXPECT_NEAR(p.x * 1000, std::round(p.x * 1000), 1e-3);
        EXPECT_NEAR(p.y * 1000, std::round(p.y * 1000), 1e-3);
        sawRounded = sawRounded || std::abs(p.x - 0.123f) < 1e-6f || std::abs(p.y - 0.778f) < 1e-6f;
    }
    EXPECT_TRUE(sawRounded);
    // A coarser grid rounds further.
    auto coarse = IntersectPolygons(tri, Box(-1, -1, 1, 1), 0.1f);
    ASSERT_EQ(coarse.size(), 1u);
    for (Vector2 p : coarse[0]) EXPECT_NEAR(p.x * 10, std::round(p.x * 10), 1e-3);
}

TEST(IntersectPolygons, TooFewPointsGiveNothing) {
    EXPECT_TRUE(IntersectPolygons(Polygon2{{0, 0}, {1, 1}}, Box(-1, -1, 1, 1)).empty());
    EXPECT_TRUE(IntersectPolygons(Box(-1, -1, 1, 1), Polygon2{}).empty());
}

TEST(SignedArea, FollowsTheWinding) {
    EXPECT_FLOAT_EQ(SignedArea(Box(0, 0, 2, 1)), -2);
    Polygon2 ccw = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    EXPECT_FLOAT_EQ(SignedArea(ccw), 2);
    // Two points enclose nothing, so the area is 0 whatever their order.
    EXPECT_FLOAT_EQ(SignedArea(Polygon2{{0, 0}, {1, 1}}), 0);
}

}  // namespace
