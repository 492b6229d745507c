// Draws the mesh of the object's MeshFilter: sub-mesh i with material i (or the last one).
#pragma once

#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
  public:
    void Collect(DrawList& list) override;
};

}  // namespace engine
