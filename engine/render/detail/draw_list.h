// The frame's geometry in world units, gathered from every renderer before it is sorted,
// batched and sent to the backend. Internal to the renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/render_backend.h"

namespace engine {

class PixelRuns;

// A quad's corners split along the 1-3 diagonal: the software renderer spots this form as a
// rectangle and blits it about ten times faster than two free triangles.
inline constexpr int kQuadIndices[6] = {0, 1, 3, 1, 2, 3};

struct DrawItem {
    int sortingOrder = 0;
    uint32_t sequence = 0;  // collection order: keeps the sort stable
    std::shared_ptr<const Image> texture;
    BlendMode blend = BlendMode::Blend;
    bool unlit = false;
    // A texture of the backend's own (a kept tile layer) in place of an image.
    TextureId layer = 0;
    // Vertices in output pixels already, not in world units.
    bool inPixels = false;
    // The layer's pixels in memory, with the output pixel its top-left goes to: laid over an
    // output in memory by our own loops instead of the quad.
    const PixelRuns* runs = nullptr;
    int runsLeft = 0, runsTop = 0;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;  // indices count from the item's first vertex
};

class DrawList {
  public:
    // Room for a busy room's frame from the start (its water and falls, a heavy rain, the
    // UI), so that a frame with more than any before it takes nothing from the heap.
    static constexpr size_t kRoomForVertices = 32768, kRoomForIndices = 49152, kRoomForItems = 1024;
    DrawList();
    void Clear();

    // Opens an item; geometry added until End belongs to it.
    void Begin(int sortingOrder, std::shared_ptr<const Image> texture, BlendMode blend);
    // Returns the vertex's number within the open item.
    int AddVertex(const Vertex& vertex);
    void AddTriangle(int a, int b, int c);
    // Room for this many vertices at the open item's end, to be written in place: a mesh's
    // whole run at once.
    std::span<Vertex> AddVertices(size_t count);
    // Indices counted from the item's first vertex, three to a triangle.
    void AddTriangles(std::span<const int> indices);
    // Corners counter-clockwise from the bottom-left; uv likewise.
    void AddQuad(const Vector2 (&corners)[4], Color color, const Vector2 (&uv)[4]);
    // Runs the material's vertex program on the open item, takes its lighting, and closes it;
    // an item without triangles is dropped.
    void End(const Material* material);

    std::vector<Vertex>& vertices() { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    std::vector<DrawItem>& items() { return items_; }

  private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawItem> items_;
    uint32_t sequence_ = 0;
};

}  // namespace engine
