/*
 * Turns the object's mesh into world-space batches in the draw list, one for each sub-mesh that
 * has triangles and passes the index check. Each batch gets the mesh's whole vertex array, so a
 * sub-mesh's indices go in unchanged.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/base/log.h"
#include "engine/render/detail/draw_list.h"
#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"

namespace engine {

void MeshRenderer::Collect(DrawList& list) {
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) return;
    const Mesh& mesh = *filter->mesh;
    const auto& positions = mesh.vertices();
    if (positions.empty()) return;
    const auto& colors = mesh.colors();
    const auto& uv = mesh.uv();
    // Colours and uv count only when there is exactly one per vertex: 3 colours on 4 vertices are
    // all ignored, so no lookup below runs past the end.
    bool hasColors = colors.size() == positions.size();
    bool hasUv = uv.size() == positions.size();
    Matrix4x4 m = transform().DrawnLocalToWorld();
    const int vertexCount = static_cast<int>(positions.size());

    for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
        const auto& triangles = mesh.GetTriangles(sub);
        if (triangles.empty()) continue;
        // One bad index, or a count that is not a multiple of three, drops the whole sub-mesh; the
        // others still draw.
        bool inRange = triangles.size() % 3 == 0;
        for (int index : triangles) inRange = inRange && index >= 0 && index < vertexCount;
        if (!inRange) {
            // A bad index list would read past the vertices; skip it rather than draw garbage.
            Log::Error("mesh '" + mesh.name + "' sub-mesh " + std::to_string(sub) +
                       " has indices outside its vertices; not drawn");
            continue;
        }
        const Material& mat = MaterialFor(static_cast<size_t>(sub));
        list.Begin(sortingOrder, mat.mainTexture, mat.blend);
        // Written in place, the transform's two rows at hand: a water's thousands of vertices
        // each frame.
        const std::span<Vertex> out = list.AddVertices(positions.size());
        // The matrix's third row is unused: z can shift x and y through cx and cy, but no depth is
        // kept.
        const float ax = m.m[0][0], bx = m.m[0][1], cx = m.m[0][2], dx = m.m[0][3];
        const float ay = m.m[1][0], by = m.m[1][1], cy = m.m[1][2], dy = m.m[1][3];
        for (size_t i = 0; i < out.size(); ++i) {
            const Vector3& p = positions[i];
            out[i].position = {ax * p.x + bx * p.y + cx * p.z + dx,
                               ay * p.x + by * p.y + cy * p.z + dy};
            out[i].color = (hasColors ? colors[i] : Color::White()) * mat.color;
            // Mesh v runs upwards and the vertex's downwards, so 0.25 becomes 0.75.
            out[i].uv = hasUv ? Vector2{uv[i].x, 1 - uv[i].y} : Vector2{};
        }
        list.AddTriangles(triangles);
        list.End(&mat);
    }
}

}  // namespace engine
