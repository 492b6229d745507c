// Runtime meshes: vertex colours, sub-meshes with their materials, vertex programs.
#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "render_fixture.h"
#include "support/log_capture.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using testing_support::Near;

class MeshRendererTest : public testing_support::RenderTest {
  protected:
    // Without lighting a pixel is the plain product of vertex, texture and material colour, which
    // the tests can compare directly.
    MeshRendererTest() { renderer().set_lightingEnabled(false); }

    // Two side-by-side squares of 4 x 4 units, left one at x -6..-2, right one at 2..6.
    engine::MeshRenderer& AddTwoSquares(std::vector<Color> colors, bool twoSubMeshes) {
        auto& object = scene().CreateObject("mesh");
        auto mesh = std::make_shared<engine::Mesh>("squares");
        // Corners run from lower left round to upper left, vertices 0 to 3 for the left square and
        // 4 to 7 for the right. Callers pass eight colours in this same order.
        std::vector<Vector3> v = {{-6, -2}, {-2, -2}, {-2, 2}, {-6, 2},
                                  {2, -2},  {6, -2},  {6, 2},  {2, 2}};
        mesh->SetVertices(v);
        mesh->SetColors(colors);
        // Each square is two triangles sharing the diagonal from its first to its third corner.
        std::vector<int> left = {0, 1, 2, 0, 2, 3}, right = {4, 5, 6, 4, 6, 7};
        if (twoSubMeshes) {
            mesh->SetTriangles(left, 0);
            mesh->SetTriangles(right, 1);
        } else {
            // Joined into one list of twelve indices, both squares form a single sub-mesh and take
            // the same material.
            left.insert(left.end(), right.begin(), right.end());
            mesh->SetTriangles(left);
        }
        object.AddComponent<engine::MeshFilter>().mesh = mesh;
        return object.AddComponent<engine::MeshRenderer>();
    }
};

TEST_F(MeshRendererTest, ShowsItsVertexColours) {
    const Color red{1, 0, 0}, green{0, 1, 0};
    AddTwoSquares({red, red, red, red, green, green, green, green}, false);
    Render();
    EXPECT_TRUE(Near(At({-4, 0}), red));
    EXPECT_TRUE(Near(At({4, 0}), green));
    EXPECT_TRUE(Near(At({0, 0}), renderer().camera().background));
}

TEST_F(MeshRendererTest, ColoursBlendAcrossATriangle) {
    const Color black{0, 0, 0}, white{1, 1, 1};
    // The left square is black at both left corners and white at both right ones, so brightness
    // depends on x alone. Over its 4 units, x = -5.9 gives 0.1 / 4 = 0.025, the middle 0.5 and x =
    // -2.1 gives 0.975.
    AddTwoSquares({black, white, white, black, black, black, black, black}, false);
    Render();
    Color leftEdge = At({-5.9f, 0}), middle = At({-4, 0}), rightEdge = At({-2.1f, 0});
    EXPECT_LT(leftEdge.r, 0.1f);
    EXPECT_NEAR(middle.r, 0.5f, 0.1f);
    EXPECT_GT(rightEdge.r, 0.9f);
}

TEST_F(MeshRendererTest, EachSubMeshTakesItsOwnMaterial) {
    std::vector<Color> white(8, Color::White());
    auto& mesh = AddTwoSquares(white, true);
    auto blue = std::make_shared<engine::Material>("blue");
    blue->color = {0, 0, 1};
    auto half = std::make_shared<engine::Material>("half");
    half->color = {0.5f, 0.5f, 0.5f};
    half->mainTexture = Solid({1, 1, 0});
    // Materials are matched to sub-meshes by index: blue goes to sub-mesh 0 on the left, half to
    // sub-mesh 1 on the right.
    mesh.set_sharedMaterials({blue, half});
    Render();
    EXPECT_TRUE(Near(At({-4, 0}), {0, 0, 1}));
    // The yellow texture (1, 1, 0) times 0.5 is (0.5, 0.5, 0), and the white vertices leave that
    // unchanged.
    EXPECT_TRUE(Near(At({4, 0}), {0.5f, 0.5f, 0})) << "texture times material colour";
}

TEST_F(MeshRendererTest, VertexProgramAnimatesFromAFloatProperty) {
    std::vector<Color> white(8, Color::White());
    auto& mesh = AddTwoSquares(white, false);
    auto shift = std::make_shared<engine::Material>("shift");
    // The program reads its float from the material it is handed, not from a captured one, so it
    // also works for the renderer's own copy made further down.
    shift->vertexProgram = [](const engine::Material& m, std::span<engine::Vertex> vertices) {
        for (auto& v : vertices) v.position.y += m.GetFloat("_Lift");
    };
    mesh.set_sharedMaterial(shift);
    Render();
    // The float has not been set yet and reads as 0, so the squares are still at y -2 to 2.
    EXPECT_TRUE(Near(At({-4, 0}), Color::White()));
    EXPECT_TRUE(Near(At({-4, 5}), renderer().camera().background));
    // Asking for material() gives this renderer a copy that keeps the vertex program. A lift of 5
    // moves the squares to y 3 to 7, which covers (-4, 5) and uncovers (-4, -1).
    mesh.material().SetFloat("_Lift", 5);
    Render();
    EXPECT_TRUE(Near(At({-4, 5}), Color::White()));
    EXPECT_TRUE(Near(At({-4, -1}), renderer().camera().background));
    EXPECT_FLOAT_EQ(shift->GetFloat("_Lift"), 0) << "the renderer's own copy changed";
}

TEST_F(MeshRendererTest, BadIndicesAreSkippedAndLogged) {
    testing_support::LogCapture log;
    auto& object = scene().CreateObject("broken");
    auto mesh = std::make_shared<engine::Mesh>("broken");
    std::vector<Vector3> v = {{0, 0}, {1, 0}, {1, 1}};
    mesh->SetVertices(v);
    // Index 7 points past the three vertices. One bad index drops the whole triangle, and as it is
    // the only one, nothing is left to draw.
    std::vector<int> bad = {0, 1, 7};
    mesh->SetTriangles(bad);
    object.AddComponent<engine::MeshFilter>().mesh = mesh;
    object.AddComponent<engine::MeshRenderer>();
    Render();
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 0);
    // This must be an ASSERT, since the next line reads the first error and there may be none.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("'broken'"), std::string::npos) << log.Errors()[0];
}

TEST(MeshTest, SubMeshesBoundsAndTriangles) {
    engine::Mesh mesh;
    std::vector<Vector3> v = {{-1, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-1, -1}};
    mesh.SetVertices(v);
    std::vector<int> a = {0, 1, 3}, b = {2, 3, 1};
    // Sub-mesh 1 is filled before sub-mesh 0 on purpose: the joined list must follow the sub-mesh
    // index, not the order of the calls.
    mesh.SetTriangles(b, 1);
    mesh.SetTriangles(a, 0);
    EXPECT_EQ(mesh.subMeshCount(), 2);
    EXPECT_EQ(mesh.GetTriangles(1), b);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 3, 2, 3, 1}));
    // Asking for a sub-mesh that does not exist gives an empty list, not an error.
    EXPECT_TRUE(mesh.GetTriangles(5).empty());
    // The corners reach from -1 to 0.5 on both axes, hence a size of 1.5 each way.
    EXPECT_FLOAT_EQ(mesh.bounds().min.x, -1);
    EXPECT_FLOAT_EQ(mesh.bounds().min.y, -1);
    EXPECT_FLOAT_EQ(mesh.bounds().size().x, 1.5f);
    EXPECT_FLOAT_EQ(mesh.bounds().size().y, 1.5f);
}

// The bounds are made when asked: they must follow every rewrite of the positions, and a
// rewrite must still count as a change for whoever watches the version.
TEST(MeshTest, BoundsFollowEachRewriteOfThePositions) {
    engine::Mesh mesh;
    std::vector<Vector3> v = {{0, 0, 0}, {1, 2, 0}};
    mesh.SetVertices(v);
    EXPECT_EQ(mesh.bounds().max, Vector3(1, 2, 0));
    uint64_t version = mesh.version();
    // The new corner lies on the other side of the origin, so the old maximum (1, 2, 0) must go.
    // Bounds that only grew would keep it.
    v[1] = {-3, -1, 2};
    mesh.SetVertices(v);
    EXPECT_GT(mesh.version(), version);
    EXPECT_EQ(mesh.bounds().min, Vector3(-3, -1, 0));
    EXPECT_EQ(mesh.bounds().max, Vector3(0, 0, 2));
    mesh.Clear();
    // A mesh without vertices reports zero bounds at the origin.
    EXPECT_EQ(mesh.bounds().min, Vector3(0, 0, 0));
    EXPECT_EQ(mesh.bounds().max, Vector3(0, 0, 0));
}

// Both the float and the colour are changed on the copy after copying, so any storage shared
// between the two would show in the original.
TEST(MaterialTest, CopiesAreIndependentAndUnsetFloatsReadZero) {
    engine::Material original("water");
    original.SetFloat("_Seed", 3);
    engine::Material copy = original;
    copy.SetFloat("_Seed", 9);
    copy.color = {1, 0, 0};
    EXPECT_FLOAT_EQ(original.GetFloat("_Seed"), 3);
    EXPECT_FLOAT_EQ(copy.GetFloat("_Seed"), 9);
    EXPECT_EQ(original.color, Color::White());
    EXPECT_FALSE(original.HasProperty("_Other"));
    EXPECT_FLOAT_EQ(original.GetFloat("_Other"), 0);
}

}  // namespace
