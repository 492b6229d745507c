// A mesh built at run time: positions, per-vertex colours, texture coordinates and one list of
// triangles per sub-mesh; and the filter component that holds one for a renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace engine {

struct MeshBounds {
    Vector3 min, max;
    Vector3 size() const { return max - min; }
    Vector3 center() const { return (min + max) * 0.5f; }
};

class Mesh {
  public:
    Mesh() = default;
    explicit Mesh(std::string name) : name(std::move(name)) {}

    std::string name;

    // The setters copy into storage kept between calls, so a mesh rewritten every step
    // allocates nothing once it has its size.
    void SetVertices(std::span<const Vector3> vertices);
    // The positions, to rewrite in place: for a mesh that changes a little at every step. The
    // call counts as a change of the mesh (its version, its bounds), as SetVertices does, but
    // copies nothing; the span is good until the next call that sets or clears the positions.
    std::span<Vector3> EditVertices();
    // Missing colours draw white; missing uv draw (0, 0).
    void SetColors(std::span<const Color> colors);
    // (0, 0) is the texture's bottom-left, (1, 1) its top-right.
    void SetUVs(std::span<const Vector2> uv);
    void SetTriangles(std::span<const int> triangles, int subMesh = 0);
    void set_subMeshCount(int count);
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void Clear();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<int>& GetTriangles(int subMesh) const;
    // Every sub-mesh's triangles, in order.
    std::vector<int> triangles() const;

    // Made on the first look after the positions change: a mesh rewritten every step and
    // never asked for its bounds pays nothing for them.
    MeshBounds bounds() const;
    void RecalculateBounds();
    // Changes whenever the mesh does.
    uint64_t version() const { return version_; }

  private:
    std::vector<Vector3> vertices_;
    std::vector<Color> colors_;
    std::vector<Vector2> uv_;
    std::vector<std::vector<int>> subMeshes_{1};
    mutable MeshBounds bounds_;
    mutable bool boundsStale_ = false;
    uint64_t version_ = 0;
};

class MeshFilter : public Component {
  public:
    // Copies of the object share the mesh, as copies of a placed object do.
    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
