/*
 * Runs DelaunayTriangles on layouts with known answers and measures the index triples it returns.
 * Triangle counts and summed signed areas hold whichever diagonal splits co-circular sites, so the
 * tests do not depend on that choice. A random cloud then tests the Delaunay property itself with
 * an in-circle determinant. The triples index the caller's own list, repeats included, so the
 * measuring helpers take the sites along with the triangles.
 */
#include "engine/geometry/delaunay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "engine/geometry/polygon_clip.h"

namespace {

using engine::DelaunayTriangles;
using engine::TriangleIndices;
using engine::Vector2;

// Half the cross product of the two edges leaving t[0], positive when the corners run
// counter-clockwise. For (0, 0), (1, 0), (0, 1) it is (1 * 1 - 0 * 0) / 2 = 0.5; swapping two
// corners gives -0.5, and collinear ones give 0.
double Area(const std::vector<Vector2>& sites, const TriangleIndices& t) {
    Vector2 a = sites[t[0]], b = sites[t[1]], c = sites[t[2]];
    return ((double)(b.x - a.x) * (c.y - a.y) - (double)(c.x - a.x) * (b.y - a.y)) / 2;
}

// The sum keeps the signs, so a triangle wound the wrong way lowers the total instead of hiding in
// it.
double TotalArea(const std::vector<Vector2>& sites, const std::vector<TriangleIndices>& tris) {
    double sum = 0;
    for (const auto& t : tris) sum += Area(sites, t);
    return sum;
}

// Strictly inside the circumcircle of t, with a tolerance far above float rounding.
bool InCircumcircle(const std::vector<Vector2>& s, const TriangleIndices& t, Vector2 p) {
    double ax = s[t[0]].x - p.x, ay = s[t[0]].y - p.y;
    double bx = s[t[1]].x - p.x, by = s[t[1]].y - p.y;
    double cx = s[t[2]].x - p.x, cy = s[t[2]].y - p.y;
    // The sign means "inside" only for a counter-clockwise t; a clockwise one would flip it. With
    // corners (1, 0), (0, 1), (-1, 0) and p at the origin the three terms are 1, 0 and 1, so det
    // is 2 and p is inside.
    double det = (ax * ax + ay * ay) * (bx * cy - cx * by) -
                 (bx * bx + by * by) * (ax * cy - cx * ay) +
                 (cx * cx + cy * cy) * (ax * by - bx * ay);
    return det > 1e-9;
}

// Gives (n + 1) * (n + 1) sites from (0, 0) to (size, size). Grid(4, 2) has 25 sites around 16
// squares of side 0.5, and two triangles a square make 32.
std::vector<Vector2> Grid(int n, float size) {
    std::vector<Vector2> sites;
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j) sites.push_back({size * i / n, size * j / n});
    }
    return sites;
}

struct CountCase {
    const char* name;
    std::vector<Vector2> sites;
    // Follows from 2n - 2 - h, where h counts the sites on the sides of the hull as well as its
    // corners. The split rectangle has all 6 sites on the hull, so 12 - 2 - 6 = 4; the 5 x 5 grid
    // has 16 there, so 50 - 2 - 16 = 32.
    size_t triangles;
    double area;
};

// Co-circular corners and collinear side points: the cases a plain float test gets wrong.
TEST(DelaunayTriangles, CountsAndAreasOfDegenerateLayouts) {
    const std::vector<CountCase> cases = {
        {"square", {{-0.2f, -0.2f}, {-0.2f, 0.2f}, {0.2f, 0.2f}, {0.2f, -0.2f}}, 2, 0.16},
        {"rectangle with split sides",
         {{-0.5f, -0.25f}, {-0.5f, 0.25f}, {0.5f, 0.25f}, {0.5f, -0.25f}, {0, -0.25f}, {0, 0.25f}},
         4,
         0.5},
        {"regular 5 x 5 grid", Grid(4, 2), 32, 4},
        {"regular 11 x 11 grid", Grid(10, 1), 200, 1},
    };
    for (const CountCase& c : cases) {
        auto tris = DelaunayTriangles(c.sites);
        EXPECT_EQ(tris.size(), c.triangles) << c.name;
        EXPECT_NEAR(TotalArea(c.sites, tris), c.area, 1e-5) << c.name;
        for (const auto& t : tris) {
            EXPECT_GT(Area(c.sites, t), 0) << c.name << ": counter-clockwise, not flat";
            EXPECT_EQ(std::set<int>(t.begin(), t.end()).size(), 3u) << c.name;
        }
    }
}

TEST(DelaunayTriangles, TooFewOrCollinearSitesGiveNone) {
    EXPECT_TRUE(DelaunayTriangles(std::vector<Vector2>{}).empty());
    EXPECT_TRUE(DelaunayTriangles(std::vector<Vector2>{{0, 0}, {1, 0}}).empty());
    EXPECT_TRUE(DelaunayTriangles(std::vector<Vector2>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty());
    // Three copies of one point are a single site, which spans nothing.
    EXPECT_TRUE(DelaunayTriangles(std::vector<Vector2>{{1, 1}, {1, 1}, {1, 1}}).empty());
}

TEST(DelaunayTriangles, ARepeatedSiteCountsOnceUnderItsFirstIndex) {
    // Index 3 repeats index 1, which leaves the four corners of a unit square: two triangles with
    // a total area of 1.
    std::vector<Vector2> sites = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}};
    auto tris = DelaunayTriangles(sites);
    EXPECT_EQ(tris.size(), 2u);
    for (const auto& t : tris) {
        for (int i : t) EXPECT_NE(i, 3);
    }
    EXPECT_NEAR(TotalArea(sites, tris), 1.0, 1e-6);
}

// The first site, index 0, is as much a first index as any other: its repeats leave it alone.
TEST(DelaunayTriangles, EachRepeatedSiteKeepsItsFirstIndexTheFirstSiteToo) {
    struct Case {
        std::vector<Vector2> sites;
        std::vector<int> repeats;  // indices that must not appear
        int first;                 // the index that stands for them
    };
    const Case cases[] = {{{{0, 0}, {1, 0}, {0, 1}, {0, 0}, {1, 1}}, {3}, 0},
                          {{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0}, {0, 0}}, {4, 5}, 0},
                          {{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 1}}, {4}, 2}};
    for (const Case& c : cases) {
        auto tris = DelaunayTriangles(c.sites);
        ASSERT_EQ(tris.size(), 2u);
        // The distinct sites are the corners of a square, so each must be in some triangle.
        // Finding the first index proves that the repeated site was kept under it and not dropped
        // along with its copies.
        bool firstSeen = false;
        for (const auto& t : tris) {
            for (int i : t) {
                for (int repeat : c.repeats) EXPECT_NE(i, repeat);
                firstSeen = firstSeen || i == c.first;
            }
        }
        EXPECT_TRUE(firstSeen) << c.first;
        EXPECT_NEAR(TotalArea(c.sites, tris), 1.0, 1e-6);
    }
}

TEST(DelaunayTriangles, NoSiteLiesInsideACircumcircle) {
    // The fixed seed makes a run repeatable. Standard libraries may map the same draws to
    // different floats, so the checks below hold for any cloud instead of naming a triangle count.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-3, 3);
    std::vector<Vector2> sites;
    for (int i = 0; i < 200; ++i) sites.push_back({coord(rng), coord(rng)});
    auto tris = DelaunayTriangles(sites);
    // Without a triangle the loop below would pass without testing anything.
    ASSERT_FALSE(tris.empty());
    for (const auto& t : tris) {
        for (size_t i = 0; i < sites.size(); ++i) {
            // A triangle's own corners lie on its circle, not inside it.
            if ((int)i == t[0] || (int)i == t[1] || (int)i == t[2]) continue;
            ASSERT_FALSE(InCircumcircle(sites, t, sites[i])) << "site " << i;
        }
    }
    // Euler: a triangulation of n points with h on the hull has 2n - 2 - h triangles, so at
    // most 2n - 5 of them.
    EXPECT_LE(tris.size(), 2 * sites.size() - 5);
}

}  // namespace
