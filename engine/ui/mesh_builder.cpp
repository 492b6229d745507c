/*
 * Stores a mesh as vertices and a flat index list, three per triangle, and converts it to and from
 * a stream of unshared vertices. Indices are not checked when added, only when the stream is read.
 */
#include "engine/ui/mesh_builder.h"

namespace engine::ui {

void MeshBuilder::Clear() {
    vertices_.clear();
    indices_.clear();
}

void MeshBuilder::AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void MeshBuilder::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    // Read before the vertices go in: with 4 already present, the triangles become 4 5 6 and 6 7
    // 4.
    int first = currentVertCount();
    for (const UIVertex& v : quad) AddVert(v);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void MeshBuilder::GetUIVertexStream(std::vector<UIVertex>& out) const {
    out.clear();
    out.reserve(indices_.size());
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        if (!ValidTriangle(i)) continue;
        for (size_t k = i; k < i + 3; ++k)
            out.push_back(vertices_[static_cast<size_t>(indices_[k])]);
    }
}

bool MeshBuilder::ValidTriangle(size_t first) const {
    for (size_t k = first; k < first + 3; ++k) {
        if (indices_[k] < 0 || static_cast<size_t>(indices_[k]) >= vertices_.size()) return false;
    }
    return true;
}

void MeshBuilder::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    // The stream must not be this mesh's own vertices(), which this empties.
    Clear();
    // Rounds down to whole triangles: of 8 vertices the first 6 are kept.
    size_t whole = stream.size() / 3 * 3;
    for (size_t i = 0; i < whole; ++i) {
        vertices_.push_back(stream[i]);
        indices_.push_back(static_cast<int>(i));
    }
}

}  // namespace engine::ui
