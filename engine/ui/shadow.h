// A soft outline and drop shadow for a UI text (or any element): copies of its mesh in a dark
// colour drawn under it, a ring of small offsets and one shadow further down. The copies keep
// each vertex's alpha, so a text that fades in or is revealed glyph by glyph takes its
// shadow with it. Add it after any modifier whose result it should follow.
#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/base/vector.h"
#include "engine/ui/mesh_modifier.h"

namespace engine::ui {

class Shadow : public MeshModifier {
  public:
    Color effectColor{0, 0, 0, 0.6f};
    // Canvas units of the outline ring; 0 draws no ring.
    float outline = 2;
    // Canvas units, y down.
    Vector2 shadowOffset{3, 4};

    void ModifyMesh(MeshBuilder& mesh) override;

  private:
    // The element's own mesh while its copies are made, kept so a rebuild allocates nothing.
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine::ui
