// The mesh of one UI element while it is being built: vertices and triangles. Mesh modifiers
// read it as a vertex stream (three vertices per triangle) and may rebuild it from scratch.
#pragma once

#include <vector>

#include "engine/ui/ui_vertex.h"

namespace engine::ui {

class MeshBuilder {
  public:
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }

    void Clear();
    void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
    void AddTriangle(int a, int b, int c);
    // Four corners in drawing order (top-left, top-right, bottom-right, bottom-left): two
    // triangles, so the stream reads q0 q1 q2, q2 q3 q0.
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    // The triangle list: one vertex per index, in index order (fills out anew). A triangle
    // that names a vertex never added is left out whole.
    void GetUIVertexStream(std::vector<UIVertex>& out) const;
    // Replaces the contents with a triangle list, three vertices per triangle.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    UIVertex& vertex(int index) { return vertices_.at(static_cast<size_t>(index)); }
    // Whether the triangle starting at this index refers to vertices that exist.
    bool ValidTriangle(size_t firstIndex) const;

  private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine::ui
