/*
 * Draws a grid's cells into a layer cut to the visible pixels, then adds that layer to the frame's
 * list as one quad. Collect compares the layer's key with the grid and view as they are now, and
 * calls Draw where they differ or nothing is drawn yet. Draw renders through the backend and,
 * where the output can be mapped, turns the result into runs. Collect marks the layer as used;
 * Sweep frees the unmarked ones and clears the marks for the next round.
 */
#include "engine/render/detail/tile_layers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/texture_cache.h"
#include "engine/render/tilemap.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

bool SameColor(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameRect(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

bool TileLayers::Key::operator==(const Key& o) const {
    // The placement is compared bit for bit, so even 0 against -0 counts as a change and costs a
    // redraw. The material's colour and blend are compared besides its address, as they can change
    // in the same object.
    return cells == o.cells && std::memcmp(place.m, o.place.m, sizeof(place.m)) == 0 &&
           SameColor(color, o.color) && material == o.material &&
           SameColor(materialColor, o.materialColor) && blend == o.blend &&
           SameRect(viewport, o.viewport) && center == o.center && pixelsPerUnit == o.pixelsPerUnit;
}

TileLayers::~TileLayers() {
    for (auto& [grid, layer] : layers_) {
        if (layer.texture) backend_.DestroyTexture(layer.texture);
    }
}

void TileLayers::Collect(Tilemap& grid, const View& view, DrawList& list) {
    const Material& material = grid.MaterialFor(0);
    if (material.vertexProgram) {
        grid.Collect(list);
        return;
    }
    Key key{grid.cellsVersion(), grid.transform().DrawnLocalToWorld(),
            grid.color,          &material,
            material.color,      material.blend,
            view.viewport,       view.center,
            view.pixelsPerUnit};
    Layer& layer = layers_[&grid];
    layer.used = true;
    if (!layer.drawn || !(layer.key == key)) {
        layer.key = key;
        Draw(grid, view, layer);
    }
    if (layer.empty || !layer.drawn) return;
    const PixelRect& r = layer.rect;
    const Color white = Color::White();
    Vector2 corners[4] = {
        {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}, {r.x, r.y}};
    // The layer's top row is its first: v runs down with the pixels.
    Vector2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    list.Begin(grid.sortingOrder, nullptr, BlendMode::Blend);
    list.AddQuad(corners, white, uv);
    list.End(nullptr);
    DrawItem& item = list.items().back();
    item.layer = layer.texture;
    if (!layer.runs.empty()) {
        // The item points into the layer, so the list must be used up before Sweep erases the
        // layer or a later Draw rebuilds its runs. Other grids joining the map do not move it.
        item.runs = &layer.runs;
        item.runsLeft = static_cast<int>(r.x);
        item.runsTop = static_cast<int>(r.y);
    }
    item.inPixels = true;
    item.unlit = layer.unlit;
}

void TileLayers::Draw(Tilemap& grid, const View& view, Layer& layer) {
    layer.runs.Clear();
    // Stays false on every early return, so an empty grid or a failed target is tried again at the
    // next Collect.
    layer.drawn = false;
    cells_.Clear();
    grid.Collect(cells_);
    layer.empty = cells_.items().empty();
    if (layer.empty) return;
    layer.unlit = cells_.items().front().unlit;
    // The cells' box in whole output pixels, inside the view: the layer covers only that.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vertex& v : cells_.vertices()) {
        v.position = view.ToPixel(v.position);
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    const PixelRect& vp = view.viewport;
    // Rounded outwards, then clipped to the view: cells from 10.3 to 42.6 in a wide view starting
    // at 20 give x0 = 20 and x1 = 43, a layer 23 pixels wide.
    x0 = std::max(std::floor(x0), std::floor(vp.x));
    y0 = std::max(std::floor(y0), std::floor(vp.y));
    x1 = std::min(std::ceil(x1), std::ceil(vp.x + vp.width));
    y1 = std::min(std::ceil(y1), std::ceil(vp.y + vp.height));
    if (x1 <= x0 || y1 <= y0) {
        layer.empty = true;
        return;
    }
    PixelSize size{static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    // A layer kept as runs has no texture, so each redraw of it makes a new target even at the
    // same size.
    if (!layer.texture || !(size == layer.size)) {
        if (layer.texture) backend_.DestroyTexture(layer.texture);
        layer.texture = backend_.CreateRenderTarget(size, false);
        layer.size = size;
    }
    if (!layer.texture) return;
    layer.drawn = true;
    layer.rect = {x0, y0, static_cast<float>(size.width), static_cast<float>(size.height)};

    backend_.SetRenderTarget(layer.texture);
    backend_.Clear(Color::Clear());
    for (const DrawItem& item : cells_.items()) {
        vertices_.assign(cells_.vertices().begin() + item.firstVertex,
                         cells_.vertices().begin() + item.firstVertex + item.vertexCount);
        // From output pixels to the layer's own: with x0 = 20, a vertex at 42.6 lands at 22.6. The
        // indices are passed on unchanged, so they must count from the item's first vertex.
        for (Vertex& v : vertices_) v.position -= Vector2{x0, y0};
        indices_.assign(cells_.indices().begin() + item.firstIndex,
                        cells_.indices().begin() + item.firstIndex + item.indexCount);
        // Copied, alpha and all: each tile covers its own cell, and a blended drawing into
        // the clear layer would darken its soft edges twice when the layer is blended.
        backend_.DrawGeometry(textures_.Get(item.texture).id, vertices_, indices_, BlendMode::None);
    }
    backend_.SetRenderTarget(0);
    // An output in memory lays the layer's runs over itself: copying its opaque stretches
    // costs a fraction of blending every pixel of the box.
    // The read-back and the backend's drawing are then copies nobody draws from: both go.
    FrameBuffer frame;
    std::vector<uint32_t> readBack;
    if (backend_.MapFrameBuffer(frame) && backend_.ReadRenderTarget(layer.texture, readBack)) {
        layer.runs.Build(readBack, size.width);
        if (!layer.runs.empty()) {
            backend_.DestroyTexture(layer.texture);
            // Zeroed so that Sweep and the destructor do not free it a second time.
            layer.texture = 0;
        }
    }
}

void TileLayers::Sweep() {
    for (auto it = layers_.begin(); it != layers_.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            if (it->second.texture) backend_.DestroyTexture(it->second.texture);
            it = layers_.erase(it);
        }
    }
}

}  // namespace engine
