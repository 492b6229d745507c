/*
 * Stores a mesh's arrays and tracks changes to them. Each change raises the version, and those
 * that touch positions also mark the bounds stale, leaving the work to the next call of bounds.
 */
#include "engine/render/mesh.h"

#include <algorithm>

namespace engine {

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    vertices_.assign(vertices.begin(), vertices.end());
    boundsStale_ = true;
    ++version_;
}

std::span<Vector3> Mesh::EditVertices() {
    boundsStale_ = true;
    ++version_;
    return vertices_;
}

void Mesh::SetColors(std::span<const Color> colors) {
    colors_.assign(colors.begin(), colors.end());
    ++version_;
}

void Mesh::SetUVs(std::span<const Vector2> uv) {
    uv_.assign(uv.begin(), uv.end());
    ++version_;
}

void Mesh::SetTriangles(std::span<const int> triangles, int subMesh) {
    if (subMesh < 0) return;
    // Setting sub-mesh 3 on a mesh with one list grows it to four, with 1 and 2 left empty.
    if (subMesh >= subMeshCount()) set_subMeshCount(subMesh + 1);
    subMeshes_[static_cast<size_t>(subMesh)].assign(triangles.begin(), triangles.end());
    ++version_;
}

void Mesh::set_subMeshCount(int count) {
    // At least one list remains, even for a count of zero or less; a smaller count drops the last
    // lists.
    subMeshes_.resize(static_cast<size_t>(std::max(count, 1)));
    ++version_;
}

void Mesh::Clear() {
    vertices_.clear();
    colors_.clear();
    uv_.clear();
    subMeshes_.assign(1, {});
    bounds_ = {};
    boundsStale_ = false;
    ++version_;
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    // Static, so the returned reference stays valid.
    static const std::vector<int> kNone;
    if (subMesh < 0 || subMesh >= subMeshCount()) return kNone;
    return subMeshes_[static_cast<size_t>(subMesh)];
}

// Indices are joined without an offset, since all sub-meshes share one vertex array.
std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const auto& sub : subMeshes_) all.insert(all.end(), sub.begin(), sub.end());
    return all;
}

// Only marks the bounds; the next bounds call computes them.
void Mesh::RecalculateBounds() {
    ++version_;
    boundsStale_ = true;
}

MeshBounds Mesh::bounds() const {
    if (!boundsStale_) return bounds_;
    boundsStale_ = false;
    if (vertices_.empty()) {
        bounds_ = {};
        return bounds_;
    }
    // In locals: the member would be stored back on every vertex.
    Vector3 lo = vertices_.front(), hi = lo;
    for (const Vector3& v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds_ = {lo, hi};
    return bounds_;
}

}  // namespace engine
