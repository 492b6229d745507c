#include "engine/ui/graphic.h"

#include "engine/scene/game_object.h"
#include "engine/ui/mesh_modifier.h"

namespace engine::ui {

void Graphic::set_color(Color color) {
    if (color == color_) return;
    color_ = color;
    SetVerticesDirty();
}

void Graphic::Rebuild() {
    dirty_ = false;
    mesh_.Clear();
    PopulateMesh(mesh_);
    GameObject& object = gameObject();
    for (size_t i = 0; i < object.componentCount(); ++i) {
        auto* modifier = dynamic_cast<MeshModifier*>(&object.GetComponentAt(i));
        if (modifier && !modifier->destroyRequested() && modifier->isActiveAndEnabled()) {
            modifier->ModifyMesh(mesh_);
        }
    }
}

const MeshBuilder& Graphic::mesh() {
    if (NeedsRebuild()) Rebuild();
    return mesh_;
}

Graphic* MeshModifier::graphic() const {
    return gameObject().GetComponent<Graphic>();
}

void MeshModifier::OnEnable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void MeshModifier::OnDisable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace engine::ui
