// A behaviour that rewrites the mesh of the UI element on its object each time that mesh is
// rebuilt (reveal effects, outlines, shadows). It sees the element's finished geometry and
// may change positions and colours, add or drop triangles.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/mesh_builder.h"

namespace engine::ui {

class Graphic;

class MeshModifier : public Behaviour {
  public:
    // Called during the element's rebuild, while this modifier is active and enabled.
    virtual void ModifyMesh(MeshBuilder& mesh) = 0;

  protected:
    // The element on the same object, or null.
    Graphic* graphic() const;
    // Turning a modifier on or off changes the picture: both ask for a rebuild. Subclasses
    // that override these call them too.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
