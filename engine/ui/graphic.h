// The base of every drawn UI element: a colour, a mesh in the element's own space that is
// rebuilt when marked dirty, and the mesh modifiers on the same object that may rewrite it.
#pragma once

#include <memory>

#include "engine/base/color.h"
#include "engine/base/image.h"
#include "engine/scene/component.h"
#include "engine/ui/mesh_builder.h"

namespace engine::ui {

// What an element's mesh is textured with: nothing (vertex colours only), the glyph atlas,
// or a picture of its own.
struct UiTexture {
    bool glyphAtlas = false;
    std::shared_ptr<const engine::Image> picture;
};

class Graphic : public Behaviour {
  public:
    Color color() const { return color_; }
    void set_color(Color color);

    // Asks for the mesh to be built again before it is next read or drawn.
    void SetVerticesDirty() { dirty_ = true; }
    virtual bool NeedsRebuild() const { return dirty_; }
    // Builds the mesh now: the element's own geometry, then each active mesh modifier on
    // this object in the order they were added.
    void Rebuild();
    // The mesh as it will be drawn, rebuilt first if it needs it.
    const MeshBuilder& mesh();

    virtual UiTexture texture() const { return {}; }

  protected:
    virtual void PopulateMesh(MeshBuilder& mesh) = 0;
    void OnEnable() override { SetVerticesDirty(); }

  private:
    Color color_ = Color::White();
    bool dirty_ = true;
    MeshBuilder mesh_;
};

}  // namespace engine::ui
