/*
 * Rebuilds a text's mesh for one state of its reveal. Each style copies the mesh out as a triangle
 * list of six vertices per glyph, clears the mesh, and adds vertices and triangles back. The two
 * fading styles write alphas into the copy first and add only the glyphs up to the current one, so
 * later glyphs are not drawn at all. The copy lives in a buffer that the next call overwrites.
 */
#include "ui/reveal/reveal_styles.h"

#include <algorithm>
#include <cmath>

namespace glimmer {
namespace {

// Glyphs re-added as four corners each (q0 q1 q3 q2) with the triangles q0 q1 q3, q1 q2 q3.
void AddQuads(VertexHelper& vh, const std::vector<UIVertex>& verts, int count) {
    // Offsets 2 and 5 of the six repeat corners already taken, so they are skipped. count must be
    // a multiple of 6 and no more than the size of verts.
    for (int i = 0; i < count; i += 6) {
        const auto at = static_cast<size_t>(i);
        vh.AddVert(verts[at]);
        vh.AddVert(verts[at + 1]);
        vh.AddVert(verts[at + 4]);
        vh.AddVert(verts[at + 3]);
    }
}

void AddQuadTriangles(VertexHelper& vh, int count) {
    // count is in mesh vertices, four per glyph. Indices start at 0, which is right only because
    // the mesh was cleared first: the second glyph uses 4, 5, 6 and 5, 7, 6.
    for (int j = 0; j < count; j += 4) {
        vh.AddTriangle(j, j + 1, j + 2);
        vh.AddTriangle(j + 1, j + 3, j + 2);
    }
}

std::uint8_t Average(std::uint8_t a, std::uint8_t b) {
    const float fa = a / 255.0f;
    const float fb = b / 255.0f;
    return AlphaByte(fa + (fb - fa) * 0.5f);
}

engine::Vector3 Mid(engine::Vector3 a, engine::Vector3 b) {
    return (a + b) * 0.5f;
}

engine::ui::Float4 Mid(const engine::ui::Float4& a, const engine::ui::Float4& b) {
    return {(a[0] + b[0]) * 0.5f, (a[1] + b[1]) * 0.5f, (a[2] + b[2]) * 0.5f, (a[3] + b[3]) * 0.5f};
}

}  // namespace

std::uint8_t AlphaByte(float value) {
    // clamp lets NaN through, and converting NaN to an integer is undefined. For an ordinary
    // value, 0.5 gives 127.5, which rounds to 128.
    if (std::isnan(value)) return 0;
    // nearbyint rounds in the default mode: to nearest, a half to even.
    return static_cast<std::uint8_t>(std::nearbyint(255.0f * std::clamp(value, 0.0f, 1.0f)));
}

void NullEffect::AddVert(VertexHelper& vh, const std::vector<UIVertex>& verts, int count) {
    AddQuads(vh, verts, count);
}

void NullEffect::AddTriangle(VertexHelper& vh, int count) {
    AddQuadTriangles(vh, count);
}

void NullEffect::ModifyMesh(VertexHelper& vh, int, int) {
    // The copy must be taken before Clear empties the mesh.
    std::vector<UIVertex>& stream = Stream(vh);
    vh.Clear();
    const int glyphs = static_cast<int>(stream.size() / 6);
    if (glyphs == 0) return;
    AddVert(vh, stream, glyphs * 6);
    AddTriangle(vh, glyphs * 4);
}

void ChangeWholeWordAlpha::AddVert(VertexHelper& vh, const std::vector<UIVertex>& verts,
                                   int count) {
    AddQuads(vh, verts, count);
}

void ChangeWholeWordAlpha::AddTriangle(VertexHelper& vh, int count) {
    AddQuadTriangles(vh, count);
}

void ChangeWholeWordAlpha::ModifyMesh(VertexHelper& vh, int currentWordIndex, int updateNum) {
    std::vector<UIVertex>& stream = Stream(vh);
    vh.Clear();
    SetColor(stream, currentWordIndex, updateNum);
    // Glyphs are counted from 1: at glyph 3 of 10, 18 stream vertices become 12 mesh vertices. The
    // limit keeps AddVert inside the stream when the index is past the last glyph.
    const int glyphs = std::min(currentWordIndex, static_cast<int>(stream.size() / 6));
    if (glyphs <= 0) return;
    AddVert(vh, stream, glyphs * 6);
    AddTriangle(vh, glyphs * 4);
}

void ChangeWholeWordAlpha::SetColor(std::vector<UIVertex>& verts, int currentWordIndex,
                                    int updateNum) {
    // Replaces the laid-out alpha of the current glyph rather than scaling it: step 2 with an
    // offset of 0.2 gives 0.4, or byte 102. Earlier glyphs keep theirs.
    const std::uint8_t alpha = AlphaByte(static_cast<float>(updateNum) * _alphaOffset);
    const int count = static_cast<int>(verts.size());
    for (int i = 6 * currentWordIndex - 6; i < 6 * currentWordIndex && i < count; ++i) {
        if (i >= 0) verts[static_cast<size_t>(i)].color.a = alpha;
    }
}

void LeftToRightAlpha::ModifyMesh(VertexHelper& vh, int currentWordIndex, int updateNum) {
    std::vector<UIVertex>& stream = Stream(vh);
    const int n = static_cast<int>(stream.size());
    // Past the glyphs there are, the text is drawn as laid out.
    if (n == 0 || n < 6 * currentWordIndex) return;
    vh.Clear();
    // Alphas are set before the vertices are added, since the middle vertices take the average of
    // their neighbours' colours.
    SetColor(stream, currentWordIndex, updateNum);
    AddVert(vh, stream, 6 * currentWordIndex);
    // The same count serves both calls, because a split glyph has six mesh vertices, as many as it
    // has in the stream.
    AddTriangle(vh, 6 * currentWordIndex);
}

void LeftToRightAlpha::SetColor(std::vector<UIVertex>& verts, int index, float alphaOffset,
                                int updateNum) {
    // Lets the caller address the glyph before the first one: for glyph 1, 6 * c - 11 is -5 and is
    // ignored.
    if (index < 0 || index >= static_cast<int>(verts.size())) return;
    verts[static_cast<size_t>(index)].color.a =
        AlphaByte(static_cast<float>(updateNum) * alphaOffset);
}

void LeftToRightAlpha::SetColor(std::vector<UIVertex>& verts, int currentWordIndex, int updateNum) {
    // Past the last step the reveal has completed: the whole text shows as laid out, the last
    // glyph's right half too, instead of stopping at (W + 1 - b) steps of its fade.
    if (updateNum > _wordUpdateTimes) return;
    const int c = currentWordIndex;
    // With 5 steps b is 3. At step 1 this glyph's left edge is at 0.2, its right edge at 0 and the
    // previous glyph's right edge at 4 * 0.2 = 0.8. At step 4 its right edge is at 0.2, while its
    // left edge is no longer written and keeps the laid-out alpha.
    const int b = (2 * _wordUpdateTimes) / 3;
    if (updateNum < b) {
        // The glyph before finishes its right half while this one starts its left.
        SetColor(verts, 6 * c - 11, _alphaOffset, b + updateNum);
        SetColor(verts, 6 * c - 9, _alphaOffset, b + updateNum);
        // An offset of 0 makes the alpha 0 at any step, hiding the right edge until its own fade
        // begins.
        SetColor(verts, 6 * c - 5, 0, updateNum);
        SetColor(verts, 6 * c - 3, 0, updateNum);
        SetColor(verts, 6 * c - 6, _alphaOffset, updateNum);
        SetColor(verts, 6 * c - 2, _alphaOffset, updateNum);
    } else {
        SetColor(verts, 6 * c - 5, _alphaOffset, updateNum - b);
        SetColor(verts, 6 * c - 3, _alphaOffset, updateNum - b);
    }
}

UIVertex LeftToRightAlpha::GetCenterVertex(const UIVertex& left, const UIVertex& right) {
    UIVertex v;
    v.position = Mid(left.position, right.position);
    v.normal = Mid(left.normal, right.normal);
    v.tangent = Mid(left.tangent, right.tangent);
    v.color = {Average(left.color.r, right.color.r), Average(left.color.g, right.color.g),
               Average(left.color.b, right.color.b), Average(left.color.a, right.color.a)};
    v.uv0 = Mid(left.uv0, right.uv0);
    v.uv1 = Mid(left.uv1, right.uv1);
    v.uv2 = {};
    v.uv3 = {};
    return v;
}

void LeftToRightAlpha::AddVert(VertexHelper& vh, const std::vector<UIVertex>& verts, int count) {
    for (int i = 0; i < count; i += 6) {
        const auto at = static_cast<size_t>(i);
        vh.AddVert(verts[at]);
        vh.AddVert(verts[at + 1]);
        vh.AddVert(verts[at + 4]);
        vh.AddVert(verts[at + 3]);
        // The two middles become vertices 4 and 5 of the glyph, on the q0-q1 edge and the q2-q3
        // edge.
        vh.AddVert(GetCenterVertex(verts[at], verts[at + 1]));
        vh.AddVert(GetCenterVertex(verts[at + 3], verts[at + 4]));
    }
}

void LeftToRightAlpha::AddTriangle(VertexHelper& vh, int count) {
    for (int j = 0; j < count; j += 6) {
        // The first two triangles cover the left half, between q0, q3 and the middles; the last
        // two cover the right half, between the middles and q1, q2.
        vh.AddTriangle(j, j + 4, j + 2);
        vh.AddTriangle(j + 4, j + 5, j + 2);
        vh.AddTriangle(j + 4, j + 1, j + 5);
        vh.AddTriangle(j + 1, j + 3, j + 5);
    }
}

}  // namespace glimmer
