// Triangles of vertex colours only (no texture) filled by our own loops straight into an
// output in memory. The software renderer draws such geometry through a temporary surface
// per triangle, which for long meshes like water costs many times the pixels they cover.
// Shared by the world's renderer and the UI's.
#pragma once

#include <span>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {

class SoftwareTriangles {
  public:
    // Fills the indexed triangles (every three vertices in turn without indices), colours
    // interpolated across each, blended into the frame as the renderer would: a pixel is
    // covered when its centre is inside, or on a top or left edge, so triangles that share an
    // edge cover each of its pixels once. Triangles with a position that is not finite, or an
    // index outside the vertices, are skipped.
    void Fill(const FrameBuffer& frame, std::span<const Vertex> vertices,
              std::span<const int> indices, BlendMode blend);

    // A vertex as the loops take it: a position in pixels, channels in 0..255.
    struct Corner {
        float x, y;
        float c[4];  // r, g, b, a
        bool finite;
    };

  private:
    template <BlendMode kBlend>
    void FillAll(const FrameBuffer& frame, std::span<const int> indices);

    std::vector<Corner> corners_;  // the batch's vertices, converted once
};

}  // namespace engine
