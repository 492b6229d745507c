/*
 * Rewrites a mesh as several shifted, recoloured copies followed by the original, whose triangles
 * come last so that it lies on top.
 */
#include "engine/ui/shadow.h"

#include <vector>

namespace engine::ui {

void Shadow::ModifyMesh(MeshBuilder& mesh) {
    if (mesh.currentVertCount() == 0) return;
    // Copies, not references: the mesh is cleared and refilled below.
    const std::vector<UIVertex> vertices = mesh.vertices();
    const std::vector<int> indices = mesh.indices();
    std::vector<Vector2> offsets;
    if (outline > 0) {
        const float d = outline;
        offsets = {{-d, 0}, {d, 0}, {0, -d}, {0, d}};
    }
    offsets.push_back(shadowOffset);
    mesh.Clear();
    const Rgba8 shade = Rgba8::From(effectColor);
    for (const Vector2& offset : offsets) {
        // Indices are relative to each copy's first vertex. For a 4-vertex mesh with an outline,
        // the copies start at 0, 4, 8, 12 and 16, and the original at 20.
        const int base = mesh.currentVertCount();
        for (UIVertex v : vertices) {
            v.position.x += offset.x;
            v.position.y += offset.y;
            // Scales one alpha by the other within 0..255: a shade of 153 on a vertex of 128 gives
            // 76, rounded down.
            const int alpha = shade.a * v.color.a / 255;
            v.color = {shade.r, shade.g, shade.b, static_cast<uint8_t>(alpha)};
            mesh.AddVert(v);
        }
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            mesh.AddTriangle(base + indices[i], base + indices[i + 1], base + indices[i + 2]);
        }
    }
    const int base = mesh.currentVertCount();
    for (const UIVertex& v : vertices) mesh.AddVert(v);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        mesh.AddTriangle(base + indices[i], base + indices[i + 1], base + indices[i + 2]);
    }
}

}  // namespace engine::ui
