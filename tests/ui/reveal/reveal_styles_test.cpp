// The reveal styles on a hand-made three-glyph stream, so every vertex is known.
#include "ui/reveal/reveal_styles.h"

#include <gtest/gtest.h>

namespace {

using engine::ui::MeshBuilder;
using glimmer::UIVertex;

// Three glyph quads side by side; glyph k spans x 10k..10k+8, corners numbered in uv0[2].
MeshBuilder ThreeGlyphs() {
    MeshBuilder mesh;
    for (int k = 0; k < 3; ++k) {
        UIVertex quad[4];
        const float x = 10.0f * k;
        const engine::Vector3 corners[4] = {{x, 0, 0}, {x + 8, 0, 0}, {x + 8, 10, 0}, {x, 10, 0}};
        for (int q = 0; q < 4; ++q) {
            quad[q].position = corners[q];
            quad[q].color = {200, 180, 160, 255};
            quad[q].uv0 = {0.1f * k, 0.5f, static_cast<float>(4 * k + q), 0};
            quad[q].uv2 = {1, 2, 3, 4};
        }
        mesh.AddUIVertexQuad(quad);
    }
    return mesh;
}

template <class Style>
MeshBuilder Styled(int c, int u, int w = 5) {
    MeshBuilder mesh = ThreeGlyphs();
    Style style;
    style.Init(1.0f / static_cast<float>(w), w);
    style.ModifyMesh(mesh, c, u);
    return mesh;
}

// The corner (q0..q3) of glyph k (from 0) among the re-added vertices.
const UIVertex* Corner(const MeshBuilder& mesh, int k, int q) {
    for (const UIVertex& v : mesh.vertices()) {
        if (v.uv0[2] == static_cast<float>(4 * k + q)) return &v;
    }
    return nullptr;
}

TEST(AlphaByteTest, RoundsToNearestWithHalvesToEvenWithinRange) {
    struct Case {
        float value;
        int byte;
    };
    for (const Case& c : {Case{0.5f, 128}, Case{1.2f, 255}, Case{-0.3f, 0}, Case{0.6f, 153},
                          Case{0.2f, 51}, Case{0.8f, 204}, Case{1.0f, 255}, Case{0.0f, 0}}) {
        EXPECT_EQ(glimmer::AlphaByte(c.value), c.byte) << c.value;
    }
}

TEST(RevealStylesTest, NullEffectDrawsEveryGlyphAsLaidOutWhateverTheState) {
    for (auto [c, u] : {std::pair{1, 0}, std::pair{2, 3}, std::pair{9, 9}}) {
        MeshBuilder mesh = Styled<glimmer::NullEffect>(c, u);
        EXPECT_EQ(mesh.currentVertCount(), 12);
        EXPECT_EQ(mesh.currentIndexCount(), 18);
        for (const UIVertex& v : mesh.vertices()) EXPECT_EQ(v.color.a, 255);
    }
    MeshBuilder empty;
    glimmer::NullEffect().ModifyMesh(empty, 1, 0);
    EXPECT_EQ(empty.currentVertCount(), 0);
}

TEST(RevealStylesTest, WholeWordShowsEarlierGlyphsFadesTheCurrentAndHidesLaterOnes) {
    MeshBuilder mesh = Styled<glimmer::ChangeWholeWordAlpha>(2, 3);
    ASSERT_EQ(mesh.currentVertCount(), 8);
    EXPECT_EQ(mesh.currentIndexCount(), 12);
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(Corner(mesh, 0, q)->color.a, 255) << q;
        EXPECT_EQ(Corner(mesh, 1, q)->color.a, 153) << q;
        EXPECT_EQ(Corner(mesh, 1, q)->color.r, 200) << q;  // only alpha changes
        EXPECT_EQ(Corner(mesh, 2, q), nullptr) << q;
    }
    // Re-added as q0 q1 q3 q2 with the triangles q0 q1 q3 and q1 q2 q3.
    const std::vector<int> firstGlyph(mesh.indices().begin(), mesh.indices().begin() + 6);
    EXPECT_EQ(firstGlyph, (std::vector<int>{0, 1, 2, 1, 3, 2}));
    EXPECT_EQ(mesh.vertices()[2].uv0[2], 3);  // q3
    EXPECT_EQ(mesh.vertices()[3].uv0[2], 2);  // q2

    // Completed (u = W + 1): the value passes 1 and the last glyph is opaque.
    MeshBuilder done = Styled<glimmer::ChangeWholeWordAlpha>(3, 6);
    EXPECT_EQ(done.currentVertCount(), 12);
    for (const UIVertex& v : done.vertices()) EXPECT_EQ(v.color.a, 255);
    // A glyph number past the stream draws the glyphs there are.
    EXPECT_EQ(Styled<glimmer::ChangeWholeWordAlpha>(7, 2).currentVertCount(), 12);
}

TEST(RevealStylesTest, WholeWordAtTheFirstGlyphDrawsItFadingAndBeforeItNothing) {
    MeshBuilder first = Styled<glimmer::ChangeWholeWordAlpha>(1, 2);
    ASSERT_EQ(first.currentVertCount(), 4);
    EXPECT_EQ(first.currentIndexCount(), 6);
    for (int q = 0; q < 4; ++q) EXPECT_EQ(Corner(first, 0, q)->color.a, 102) << q;  // 2 / 5
    MeshBuilder none = Styled<glimmer::ChangeWholeWordAlpha>(0, 2);
    EXPECT_EQ(none.currentVertCount(), 0);
    EXPECT_EQ(none.currentIndexCount(), 0);
}

TEST(RevealStylesTest, LeftToRightSplitsEachGlyphAndFadesFromTheLeftEdge) {
    MeshBuilder mesh = Styled<glimmer::LeftToRightAlpha>(2, 1);
    ASSERT_EQ(mesh.currentVertCount(), 12);
    EXPECT_EQ(mesh.currentIndexCount(), 24);
    // Glyph 1: right corners finish their fade (b + u = 4 steps), left ones as laid out.
    EXPECT_EQ(Corner(mesh, 0, 0)->color.a, 255);
    EXPECT_EQ(Corner(mesh, 0, 3)->color.a, 255);
    EXPECT_EQ(Corner(mesh, 0, 1)->color.a, 204);
    EXPECT_EQ(Corner(mesh, 0, 2)->color.a, 204);
    // Glyph 2: left corners at one step, right ones at none.
    EXPECT_EQ(Corner(mesh, 1, 0)->color.a, 51);
    EXPECT_EQ(Corner(mesh, 1, 3)->color.a, 51);
    EXPECT_EQ(Corner(mesh, 1, 1)->color.a, 0);
    EXPECT_EQ(Corner(mesh, 1, 2)->color.a, 0);
    // Its middles (vertices 10 and 11): halfway in position and colour, 25.5 going to 26;
    // uv2 and uv3 cleared.
    const UIVertex& top = mesh.vertices()[10];
    const UIVertex& bottom = mesh.vertices()[11];
    EXPECT_FLOAT_EQ(top.position.x, 14);
    EXPECT_FLOAT_EQ(top.position.y, 0);
    EXPECT_FLOAT_EQ(bottom.position.x, 14);
    EXPECT_FLOAT_EQ(bottom.position.y, 10);
    EXPECT_EQ(top.color.a, 26);
    EXPECT_EQ(bottom.color.a, 26);
    EXPECT_EQ(top.color.r, 200);
    EXPECT_FLOAT_EQ(top.uv0[0], 0.1f);
    EXPECT_EQ(top.uv2, (engine::ui::Float4{0, 0, 0, 0}));
    // Four triangles a glyph: the left half (q0, top middle, bottom middle, q3), the right.
    const std::vector<int> second(mesh.indices().begin() + 12, mesh.indices().end());
    EXPECT_EQ(second, (std::vector<int>{6, 10, 8, 10, 11, 8, 10, 7, 11, 7, 9, 11}));
}

TEST(RevealStylesTest, LeftToRightStepsThroughTheTableOfAlphas) {
    struct Case {
        int u;
        int left, right, previousRight;  // -1: as laid out
    };
    for (const Case& c : {Case{1, 51, 0, 204}, Case{2, 102, 0, 255}, Case{3, -1, 0, -1},
                          Case{4, -1, 51, -1}, Case{5, -1, 102, -1}}) {
        MeshBuilder mesh = Styled<glimmer::LeftToRightAlpha>(2, c.u);
        auto expect = [](int byte) { return byte < 0 ? 255 : byte; };
        EXPECT_EQ(Corner(mesh, 1, 0)->color.a, expect(c.left)) << c.u;
        EXPECT_EQ(Corner(mesh, 1, 1)->color.a, expect(c.right)) << c.u;
        EXPECT_EQ(Corner(mesh, 0, 2)->color.a, expect(c.previousRight)) << c.u;
    }
    // The first glyph right after a restart: nothing shows, nothing before it is touched.
    MeshBuilder first = Styled<glimmer::LeftToRightAlpha>(1, 0);
    EXPECT_EQ(first.currentVertCount(), 6);
    for (int q = 0; q < 4; ++q) EXPECT_EQ(Corner(first, 0, q)->color.a, 0);
}

TEST(RevealStylesTest, LeftToRightPastTheGlyphsOrOnNothingLeavesTheTextAsLaidOut) {
    MeshBuilder mesh = Styled<glimmer::LeftToRightAlpha>(4, 1);
    EXPECT_EQ(mesh.currentVertCount(), 12);  // the quads as the text made them
    EXPECT_EQ(mesh.currentIndexCount(), 18);
    for (const UIVertex& v : mesh.vertices()) EXPECT_EQ(v.color.a, 255);
    MeshBuilder empty;
    glimmer::LeftToRightAlpha().ModifyMesh(empty, 1, 0);
    EXPECT_EQ(empty.currentVertCount(), 0);
}

// The completed state (u = W + 1) shows the whole text: the last glyph's right half too.
TEST(RevealStylesTest, LeftToRightEndsWithTheLastGlyphFullyShown) {
    MeshBuilder mesh = Styled<glimmer::LeftToRightAlpha>(3, 6);
    ASSERT_EQ(mesh.currentVertCount(), 18);
    for (const UIVertex& v : mesh.vertices()) EXPECT_EQ(v.color.a, 255);
}

}  // namespace
