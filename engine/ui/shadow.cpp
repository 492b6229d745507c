/*
 * Rebuilds a mesh as shifted, recoloured copies followed by the unchanged original. The original
 * goes in last so that it is drawn over its copies.
 */
#include "engine/ui/shadow.h"

namespace engine::ui {

void Shadow::ModifyMesh(MeshBuilder& mesh) {
    if (mesh.currentVertCount() == 0) return;
    // Saved first, because Clear empties the mesh these are read from.
    vertices_.assign(mesh.vertices().begin(), mesh.vertices().end());
    indices_.assign(mesh.indices().begin(), mesh.indices().end());
    const float d = outline;
    const Vector2 ring[] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}};
    const bool withRing = outline > 0;
    mesh.Clear();
    const Rgba8 shade = Rgba8::From(effectColor);
    auto addCopy = [&](Vector2 offset, bool shaded) {
        // The saved indices count from zero, so each copy's are moved past the vertices already
        // added.
        const int base = mesh.currentVertCount();
        for (UIVertex v : vertices_) {
            if (shaded) {
                v.position.x += offset.x;
                v.position.y += offset.y;
                // Scaled by the vertex's own alpha: 153 and 128 give 76.
                const int alpha = shade.a * v.color.a / 255;
                v.color = {shade.r, shade.g, shade.b, static_cast<uint8_t>(alpha)};
            }
            mesh.AddVert(v);
        }
        for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
            mesh.AddTriangle(base + indices_[i], base + indices_[i + 1], base + indices_[i + 2]);
        }
    };
    if (withRing) {
        for (const Vector2& offset : ring) addCopy(offset, true);
    }
    addCopy(shadowOffset, true);
    addCopy({}, false);
}

}  // namespace engine::ui
