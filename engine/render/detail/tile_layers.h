// Tile grids drawn once into a texture of their own and blitted whole every frame: a level's
// tiles do not change while it is played, and one blit costs far less than a quad per cell.
// Where the output is in memory the layer is kept as its pixels' runs alone.
// A grid is drawn again when its cells, colour, material, place or the view change. Internal
// to the renderer.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/base/matrix.h"
#include "engine/render/camera.h"
#include "engine/render/detail/draw_list.h"
#include "engine/render/pixel_runs.h"
#include "engine/render/render_backend.h"

namespace engine {

class TextureCache;
class Tilemap;

class TileLayers {
  public:
    TileLayers(RenderBackend& backend, TextureCache& textures)
        : backend_(backend), textures_(textures) {}
    ~TileLayers();
    TileLayers(const TileLayers&) = delete;
    TileLayers& operator=(const TileLayers&) = delete;

    // Adds the grid to the frame as one quad in pixels over its layer, drawing the layer first
    // when it is new or stale. A grid whose material moves its vertices every frame cannot be
    // kept: it is collected cell by cell as before.
    void Collect(Tilemap& grid, const View& view, DrawList& list);
    // Frees the layers of grids not collected since the last sweep.
    void Sweep();
    size_t size() const { return layers_.size(); }

  private:
    struct Key {
        uint64_t cells = 0;
        Matrix4x4 place;
        Color color;
        const void* material = nullptr;
        Color materialColor;
        BlendMode blend = BlendMode::Blend;
        PixelRect viewport;
        Vector2 center;
        float pixelsPerUnit = 0;
        bool operator==(const Key& o) const;
    };
    struct Layer {
        Key key;
        // The backend's drawing of the layer, kept only where no runs are: once they are made
        // from it, it is freed.
        TextureId texture = 0;
        bool drawn = false;
        PixelSize size;
        PixelRect rect;  // where the layer lies in the output, in whole pixels
        PixelRuns runs;  // its pixels read back, where the output is in memory
        bool unlit = false;
        bool empty = true;
        bool used = false;
    };
    void Draw(Tilemap& grid, const View& view, Layer& layer);

    RenderBackend& backend_;
    TextureCache& textures_;
    std::unordered_map<const Tilemap*, Layer> layers_;
    DrawList cells_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
