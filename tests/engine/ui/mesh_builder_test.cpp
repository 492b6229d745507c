/*
 * Checks how MeshBuilder turns indexed quads and triangles into a flat stream of three vertices
 * per triangle, and takes such a stream back. Each test vertex carries its identity in its x
 * position, so a whole stream compares as a list of numbers.
 */
#include "engine/ui/mesh_builder.h"

#include <gtest/gtest.h>

namespace {

using engine::ui::MeshBuilder;
using engine::ui::UIVertex;

UIVertex At(float x) {
    UIVertex v;
    v.position = {x, 0, 0};
    return v;
}

std::vector<float> Xs(const std::vector<UIVertex>& stream) {
    std::vector<float> xs;
    for (const auto& v : stream) xs.push_back(v.position.x);
    return xs;
}

TEST(MeshBuilder, QuadsReadAsSixVerticesPerGlyphInCornerOrder) {
    MeshBuilder mesh;
    UIVertex first[4] = {At(0), At(1), At(2), At(3)};
    UIVertex second[4] = {At(10), At(11), At(12), At(13)};
    mesh.AddUIVertexQuad(first);
    mesh.AddUIVertexQuad(second);
    std::vector<UIVertex> stream;
    mesh.GetUIVertexStream(stream);
    // A quad reads as triangles 0, 1, 2 and 2, 3, 0, so its corners 0 and 2 each appear twice.
    EXPECT_EQ(Xs(stream), (std::vector<float>{0, 1, 2, 2, 3, 0, 10, 11, 12, 12, 13, 10}));
}

TEST(MeshBuilder, TrianglesNamingMissingVerticesAreLeftOutWhole) {
    MeshBuilder mesh;
    mesh.AddVert(At(0));
    mesh.AddVert(At(1));
    mesh.AddVert(At(2));
    mesh.AddTriangle(0, 1, 2);
    // With three vertices the valid indices are 0 to 2, so 7 and -1 both miss. Dropping the whole
    // triangle keeps the stream a multiple of three.
    mesh.AddTriangle(0, 1, 7);
    mesh.AddTriangle(-1, 0, 1);
    std::vector<UIVertex> stream;
    mesh.GetUIVertexStream(stream);
    EXPECT_EQ(Xs(stream), (std::vector<float>{0, 1, 2}));
}

TEST(MeshBuilder, TriangleStreamRoundTrips) {
    MeshBuilder mesh;
    UIVertex quad[4] = {At(0), At(1), At(2), At(3)};
    mesh.AddUIVertexQuad(quad);
    std::vector<UIVertex> stream;
    mesh.GetUIVertexStream(stream);
    stream[3].position.x = 9;  // a modifier moves one corner of the second triangle
    // The stream replaces the mesh instead of adding to it: 6 vertices remain, not 4 + 6. Corner 2
    // was shared by both triangles, and moving only one of its copies needs a vertex for each
    // stream entry.
    mesh.AddUIVertexTriangleStream(stream);
    std::vector<UIVertex> again;
    mesh.GetUIVertexStream(again);
    EXPECT_EQ(Xs(again), (std::vector<float>{0, 1, 2, 9, 3, 0}));
    EXPECT_EQ(mesh.currentVertCount(), 6);
}

}  // namespace
