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
    Graphic() = default;
    // A copy is listed by its own switching on.
    Graphic(const Graphic& o) : Behaviour(o), color_(o.color_), dirty_(o.dirty_), mesh_(o.mesh_) {}
    ~Graphic() override;

    Color color() const { return color_; }
    void set_color(Color color);

    // Asks for the mesh to be built again before it is next read or drawn.
    void SetVerticesDirty();
    virtual bool NeedsRebuild() const { return dirty_; }
    // Builds the mesh now: the element's own geometry, then each active mesh modifier on
    // this object in the order they were added.
    void Rebuild();
    // The mesh as it will be drawn, rebuilt first if it needs it.
    const MeshBuilder& mesh();

    virtual UiTexture texture() const { return {}; }

    // Whether an element active and enabled now may need its mesh rebuilt: the UI's walks are
    // needed only then. Every such element is listed from the moment it may (marked dirty,
    // switched on, or its glyphs moved by a grown atlas) until a walk finds it built.
    static bool AnyMayNeedRebuild();
    // After a walk: lists only those that still need a rebuild (outside every canvas, say).
    static void KeepOnlyThoseStillNeedingRebuild();

  protected:
    virtual void PopulateMesh(MeshBuilder& mesh) = 0;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void List();
    // Off the lists of those shown and those that may need a rebuild.
    void Hide();

    Color color_ = Color::White();
    bool dirty_ = true;
    bool shown_ = false;   // between OnEnable and OnDisable
    bool listed_ = false;  // on the list of those that may need a rebuild
    size_t shownSlot_ = 0;
    MeshBuilder mesh_;
};

}  // namespace engine::ui
