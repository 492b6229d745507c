/*
 * Cuts a world rectangle over a sprite into triangular pieces and checks their number, placement,
 * texture coordinates and material. The fixture puts one sprite in a fresh scene; a test then
 * calls Sites for the raw points, or one of the two GenerateTriangularPieces overloads for
 * finished objects. Results are read back from the pieces' meshes, transforms and renderers, with
 * WorldTriangle bringing local corners into world space for Area and Inside to measure. Interior
 * sites are jittered, so the tests pin counts, bounds and sums instead of exact interior
 * positions.
 */
#include "pledge/shatter/sprite_exploder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "engine/base/base.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using glimmer::SpriteExploder;
using glimmer::WorldRect;

// A piece's triangle in world units.
std::vector<Vector2> WorldTriangle(engine::GameObject& piece) {
    const auto& mesh = *piece.GetComponent<engine::MeshFilter>()->mesh;
    std::vector<Vector2> out;
    // Mesh corners are local to the piece, so its position, turn and scale must be applied before
    // pieces can be compared with one another.
    for (Vector3 v : mesh.vertices()) out.push_back(piece.transform().TransformPoint(v).xy());
    return out;
}

double Area(const std::vector<Vector2>& t) {
    // Half the cross product of two edges. The absolute value makes the winding irrelevant, and
    // the casts carry the products in double so that summing many small triangles stays accurate.
    return std::abs((double)(t[1].x - t[0].x) * (t[2].y - t[0].y) -
                    (double)(t[2].x - t[0].x) * (t[1].y - t[0].y)) /
           2;
}

// Strictly inside, by a margin, so points near shared edges are not counted twice.
bool Inside(const std::vector<Vector2>& t, Vector2 p, float margin) {
    int positive = 0, negative = 0;
    for (int i = 0; i < 3; ++i) {
        Vector2 a = t[i], b = t[(i + 1) % 3];
        float edge = (b - a).Length();
        // The cross product divided by the edge length is the signed distance of p from that edge,
        // so margin is in world units whatever the triangle's size. An edge of no length gives
        // NaN, which passes neither comparison, so such a triangle contains nothing.
        float side = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / edge;
        if (side > margin) ++positive;
        if (side < -margin) ++negative;
    }
    // Three equal signs mean inside for either winding. A point within the margin of an edge
    // raises neither counter and counts as outside.
    return positive == 3 || negative == 3;
}

class SpriteExploderTest : public testing_support::EngineTest {
  protected:
    SpriteExploderTest() {
        // A 384 x 128 sheet; the sprite is its middle third, 1.28 units square.
        sheet = std::make_shared<engine::Image>(384, 128, engine::Color::White());
        source = &scene().CreateObject("Emotion");
        source->transform().set_position({3, -2, 0});
        sprr = &source->AddComponent<engine::SpriteRenderer>();
        // At 100 pixels a unit and centred on (3, -2), the sprite covers x 2.36 to 3.64 and y
        // -2.64 to -1.36; the rectangles below are chosen against these bounds.
        sprr->sprite = engine::Sprite::Create(sheet, {128, 0, 128, 128});
        sprr->sortingOrder = 7;
        auto mat = std::make_shared<engine::Material>("glow");
        mat->unlit = true;
        sprr->set_sharedMaterial(mat);
    }

    std::shared_ptr<engine::Image> sheet;
    // Borrowed from the scene, as is sprr; both are usable only while the fixture's engine lives.
    engine::GameObject* source = nullptr;
    engine::SpriteRenderer* sprr = nullptr;
};

// The counts follow from whole cells per side, at least one: 1.28 / 0.5 gives 2 cells, so 3 x 3 =
// 9 sites and, at two triangles a cell, 2 x 2 x 2 = 8 triangles.
struct CountCase {
    float w, h, expectSize;
    size_t sites, triangles;
};

TEST_F(SpriteExploderTest, SitesAndTrianglesOfEachRectangle) {
    for (const CountCase& c : {CountCase{0.4f, 0.4f, 0.5f, 4, 2}, CountCase{1.0f, 0.5f, 0.5f, 6, 4},
                               CountCase{2, 2, 0.5f, 25, 32}, CountCase{2.4f, 0.8f, 3, 4, 2},
                               CountCase{1.28f, 1.28f, 0.5f, 9, 8}}) {
        EXPECT_EQ(SpriteExploder::Sites(c.w, c.h, c.expectSize).size(), c.sites)
            << c.w << " x " << c.h;
        // These rectangles start at the origin, clear of the sprite, so the count depends on the
        // rectangle and the size alone.
        auto pieces = SpriteExploder::GenerateTriangularPieces(
            *source, {0, 0, c.w, c.h}, c.expectSize, std::make_shared<engine::Material>());
        EXPECT_EQ(pieces.size(), c.triangles) << c.w << " x " << c.h;
    }
}

TEST_F(SpriteExploderTest, SitesFollowTheGridInTheirOrder) {
    const auto sites = SpriteExploder::Sites(1.0f, 0.5f, 0.5f);
    // Sites are relative to the rectangle's centre: first the corners from bottom left by way of
    // top left, then the side points. One row of cells leaves no interior point, hence no jitter,
    // and exact values can be compared.
    const std::vector<Vector2> expected = {{-0.5f, -0.25f}, {-0.5f, 0.25f}, {0.5f, 0.25f},
                                           {0.5f, -0.25f},  {0, -0.25f},    {0, 0.25f}};
    ASSERT_EQ(sites.size(), expected.size());
    for (size_t i = 0; i < sites.size(); ++i) {
        EXPECT_FLOAT_EQ(sites[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(sites[i].y, expected[i].y) << i;
    }
    // 2 x 2: corners, nine interior points within the jitter of their grid point, then the
    // side points exactly on the sides.
    const auto grid = SpriteExploder::Sites(2, 2, 0.5f);
    ASSERT_EQ(grid.size(), 25u);
    for (size_t k = 0; k < 9; ++k) {
        const Vector2 p = grid[4 + k];
        // The column is the outer loop and the row the inner one: k = 5 gives i = 2, j = 3, the
        // grid point (0, 0.5).
        const int i = 1 + static_cast<int>(k) / 3, j = 1 + static_cast<int>(k) % 3;
        EXPECT_LE(std::abs(p.x - (0.5f * i - 1)), 0.1f + 1e-6f) << k;
        EXPECT_LE(std::abs(p.y - (0.5f * j - 1)), 0.1f + 1e-6f) << k;
    }
    // The remaining 25 - 4 - 9 = 12 are side points. Jitter here would move the outline and leave
    // gaps or overhang along the rectangle.
    for (size_t k = 13; k < 25; ++k) {
        EXPECT_TRUE(std::abs(std::abs(grid[k].x) - 1) < 1e-6f ||
                    std::abs(std::abs(grid[k].y) - 1) < 1e-6f)
            << k;
    }
}

TEST_F(SpriteExploderTest, PiecesTileTheRectangleWithoutOverlap) {
    const WorldRect rect{1.3f, -2.6f, 2, 1.5f};
    auto pieces = SpriteExploder::GenerateTriangularPieces(*source, rect, 0.5f,
                                                           std::make_shared<engine::Material>());
    ASSERT_FALSE(pieces.empty());
    std::vector<std::vector<Vector2>> triangles;
    double area = 0;
    for (auto* piece : pieces) {
        triangles.push_back(WorldTriangle(*piece));
        area += Area(triangles.back());
    }
    // The sum alone could hide an overlap that makes up for a gap, so the samples below check for
    // overlap separately.
    EXPECT_NEAR(area, 2 * 1.5, 1e-3);
    // Every sample point of the rectangle lies in exactly one piece (points within a hair of
    // an edge are in none, by the margin).
    int covered = 0;
    for (int i = 0; i < 40; ++i) {
        for (int j = 0; j < 30; ++j) {
            // Samples are 0.05 units apart both ways; the uneven offsets keep them off the 0.5
            // grid lines, where unjittered edges may run.
            Vector2 p{rect.x + rect.width * (i + 0.37f) / 40,
                      rect.y + rect.height * (j + 0.61f) / 30};
            int in = 0;
            for (const auto& t : triangles) in += Inside(t, p, 1e-4f);
            EXPECT_LE(in, 1) << p.x << ", " << p.y;
            covered += in;
        }
    }
    // More than 1140 of the 1200 samples must be covered, which leaves room for those lost to the
    // margin.
    EXPECT_GT(covered, 40 * 30 * 95 / 100);
}

TEST_F(SpriteExploderTest, EachPieceSitsAtItsCentroidAndShowsThePartOfTheSpriteUnderIt) {
    // The sprite spans 3 +- 0.64 by -2 +- 0.64; the rectangle covers it and a strip beyond
    // on the right, over the sheet's next picture, and one above, past the sheet's top edge.
    const WorldRect rect{2.36f, -2.64f, 1.6f, 1.6f};
    auto pieces = SpriteExploder::GenerateTriangularPieces(*source, rect, 0.5f,
                                                           std::make_shared<engine::Material>());
    ASSERT_FALSE(pieces.empty());
    // Without corners past the right and top edges, the clamps in the expected values would never
    // be put to use; these flags prove that they were.
    bool sawBeyond = false, sawClamped = false;
    for (auto* piece : pieces) {
        const auto& mesh = *piece->GetComponent<engine::MeshFilter>()->mesh;
        ASSERT_EQ(mesh.vertices().size(), 3u);
        ASSERT_EQ(mesh.uv().size(), 3u);
        EXPECT_EQ(mesh.triangles(), (std::vector<int>{2, 1, 0}));
        // Local corners that sum to zero put the piece's origin at its centroid, so it turns about
        // its own middle.
        Vector3 sum = mesh.vertices()[0] + mesh.vertices()[1] + mesh.vertices()[2];
        EXPECT_NEAR(sum.x, 0, 1e-5);
        EXPECT_NEAR(sum.y, 0, 1e-5);
        EXPECT_EQ(piece->name(), "Emotion piece");
        for (size_t i = 0; i < 3; ++i) {
            Vector2 world = piece->transform().TransformPoint(mesh.vertices()[i]).xy();
            // Across the sprite, u runs over the sheet's middle third and stops at its right
            // edge; v from the bottom, held at the sheet's top edge.
            float fx = (world.x - (3 - 0.64f)) / 1.28f;
            float fy = (world.y - (-2 - 0.64f)) / 1.28f;
            // At the rectangle's right end, x = 3.96, fx is 1.25 and the unclamped u would be
            // 0.75, inside the next picture; it is held at 2/3.
            EXPECT_NEAR(mesh.uv()[i].x, std::min((1 + fx) / 3, 2.0f / 3), 1e-4);
            EXPECT_NEAR(mesh.uv()[i].y, std::min(fy, 1.0f), 1e-4);
            sawBeyond = sawBeyond || fx > 1 + 1e-3f;
            sawClamped = sawClamped || fy > 1 + 1e-3f;
        }
    }
    EXPECT_TRUE(sawBeyond);
    EXPECT_TRUE(sawClamped);
}

// A strip taller than a small sprite in a sheet of pictures above and below it (the pledge's
// bar under an emotion's strike): every shard shows only its own sprite's region.
TEST_F(SpriteExploderTest, EveryShardStaysInsideItsSpritesRegionOfTheSheet) {
    sprr->sprite = engine::Sprite::Create(sheet, {128, 40, 128, 48});  // 1.28 x 0.48 units
    // One strip taller than the sprite, one rectangle larger on all sides, and one small one
    // straddling the right edge at x 3.64.
    for (const WorldRect& rect :
         {WorldRect{2.8f, -2.8f, 0.4f, 1.6f}, WorldRect{1.0f, -3.0f, 4.0f, 2.0f},
          WorldRect{3.5f, -2.1f, 0.3f, 0.2f}}) {
        auto pieces = SpriteExploder::GenerateTriangularPieces(
            *source, rect, 0.5f, std::make_shared<engine::Material>());
        ASSERT_FALSE(pieces.empty());
        for (auto* piece : pieces) {
            for (Vector2 uv : piece->GetComponent<engine::MeshFilter>()->mesh->uv()) {
                EXPECT_GE(uv.x, 128.0f / 384 - 1e-6f);
                EXPECT_LE(uv.x, 256.0f / 384 + 1e-6f);
                EXPECT_GE(uv.y, 1 - 88.0f / 128 - 1e-6f);  // v from the bottom of the sheet
                EXPECT_LE(uv.y, 1 - 40.0f / 128 + 1e-6f);
            }
        }
    }
}

TEST_F(SpriteExploderTest, ATurnedScaledSourceIsRestoredAndItsPiecesTurnWithIt) {
    source->transform().set_localEulerAngles({0, 0, 30});
    source->transform().set_localScale({2, 2, 1});
    // The rectangle is given in the frame of the unturned, unscaled sprite, which it matches
    // exactly; the source's turn and scale reach the pieces through their transforms.
    const WorldRect rect{2.36f, -2.64f, 1.28f, 1.28f};
    auto pieces = SpriteExploder::GenerateTriangularPieces(*source, rect, 0.5f,
                                                           std::make_shared<engine::Material>());
    // Compared exactly, so a restore that recomputes the angle with rounding error would fail.
    EXPECT_EQ(source->transform().localEulerAngles().z, 30);
    EXPECT_EQ(source->transform().localScale().x, 2);
    double area = 0;
    for (auto* piece : pieces) {
        EXPECT_EQ(piece->transform().localEulerAngles().z, 30);
        EXPECT_EQ(piece->transform().localScale().x, 2);
        auto t = WorldTriangle(*piece);
        area += Area(t);
        // Each corner lies where the source itself would draw that offset.
        for (Vector2 p : t) {
            // Undoing the source's transform must bring the corner back within the sprite's half
            // size of 0.64, which fails if a piece is turned about the wrong point.
            Vector2 local = source->transform().InverseTransformPoint(p).xy();
            EXPECT_LE(std::abs(local.x), 0.64f + 1e-3f);
            EXPECT_LE(std::abs(local.y), 0.64f + 1e-3f);
        }
    }
    EXPECT_NEAR(area, 1.28 * 1.28 * 4, 1e-2);  // scaled by 2 both ways
}

TEST_F(SpriteExploderTest, TheGroupSharesOneNewMaterialOfTheColourAndTexture) {
    const auto own = sprr->sharedMaterial();
    const engine::Color red{1, 0.2f, 0.1f, 0.8f};
    engine::GameObject& group =
        SpriteExploder::GenerateTriangularPieces(*sprr, {2.36f, -2.64f, 1.28f, 1.28f}, red);
    EXPECT_EQ(group.transform().position(), (Vector3{0, 0, 0}));
    ASSERT_EQ(group.childCount(), 8u);
    // Materials are gathered by address, so equal copies would still count as several.
    std::set<engine::Material*> materials;
    for (size_t i = 0; i < group.childCount(); ++i) {
        auto* renderer = group.GetChild(i)->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        materials.insert(renderer->sharedMaterial().get());
        EXPECT_EQ(renderer->sortingOrder, 7);
    }
    // Must hold before the set's first element is dereferenced.
    ASSERT_EQ(materials.size(), 1u);
    engine::Material& mat = **materials.begin();
    EXPECT_NE(&mat, own.get());
    EXPECT_EQ(mat.color.g, red.g);
    EXPECT_EQ(mat.color.a, red.a);
    EXPECT_EQ(mat.mainTexture, sheet);
    EXPECT_TRUE(mat.unlit) << "a copy of the renderer's material";
    // Green is 0.2 in the requested colour, so tinting the shared material in place would show
    // here.
    EXPECT_EQ(own->color.g, 1) << "the renderer's own material is left alone";
}

TEST_F(SpriteExploderTest, ARectangleWithNoAreaGivesAnEmptyGroup) {
    for (WorldRect rect : {WorldRect{0, 0, 0, 1}, WorldRect{0, 0, 1, 0}, WorldRect{0, 0, -1, 1},
                           WorldRect{0, 0, std::nanf(""), 1}}) {
        // Counted before the call, so a piece left at the scene's root outside the group would
        // show as more than one new root. The NaN width matters because it fails every ordered
        // comparison, including a plain check for width <= 0.
        const size_t roots = scene().rootCount();
        engine::GameObject& group = SpriteExploder::GenerateTriangularPieces(*sprr, rect, {});
        EXPECT_EQ(group.childCount(), 0u) << rect.width << " x " << rect.height;
        EXPECT_EQ(scene().rootCount(), roots + 1) << "the group and no piece";
    }
}

}  // namespace
