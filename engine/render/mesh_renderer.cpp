/*
 * Turns a mesh into draw-list batches, one for each sub-mesh that has triangles and passes the
 * index check. Collect takes the mesh from the MeshFilter on the same game object, computes one
 * transform for the whole mesh, then opens, fills and closes a batch per sub-mesh. Begin comes
 * after the checks, so a skipped sub-mesh never leaves a batch open.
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
    // Colours and texture coordinates count only when there is exactly one per vertex; otherwise
    // white and (0, 0) are used, so reading them by vertex index stays in range.
    bool hasColors = colors.size() == positions.size();
    bool hasUv = uv.size() == positions.size();
    Matrix4x4 m = transform().DrawnLocalToWorld();
    const int vertexCount = static_cast<int>(positions.size());

    for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
        const auto& triangles = mesh.GetTriangles(sub);
        if (triangles.empty()) continue;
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
        // The full vertex list goes into each batch, so the triangle indices can be passed on
        // unchanged.
        for (int i = 0; i < vertexCount; ++i) {
            Color c = (hasColors ? colors[i] : Color::White()) * mat.color;
            // Mesh v is flipped for the draw list: 0.25 becomes 0.75.
            Vector2 t = hasUv ? Vector2{uv[i].x, 1 - uv[i].y} : Vector2{};
            list.AddVertex({m.MultiplyPoint(positions[i]).xy(), c, t});
        }
        for (size_t i = 0; i < triangles.size(); i += 3) {
            list.AddTriangle(triangles[i], triangles[i + 1], triangles[i + 2]);
        }
        list.End(&mat);
    }
}

}  // namespace engine
