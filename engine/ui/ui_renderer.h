// Draws the UI over a viewport, unlit: every active canvas in sorting order, its elements in
// scene order (parents under children), fade-group alpha applied, and every run of elements
// that share a texture sent as one geometry call.
#pragma once

#include <vector>

#include "engine/render/detail/letterbox.h"
#include "engine/render/detail/software_quads.h"
#include "engine/render/render_backend.h"

namespace engine {
class CountingBackend;
class GameObject;
class Scene;
class TextureCache;
}  // namespace engine

namespace engine::ui {

class Canvas;
struct UiFrame;
struct CanvasPlacement;
class Graphic;

class UiRenderer {
  public:
    // Draws through backend; pictures take their textures from textures, which must live in
    // the same backend (the world renderer's output() and textures()), so an image drawn by
    // both has one texture. The glyph atlas's texture is the renderer's own; over an output in
    // memory the glyphs are drawn from the atlas's own pixels by our loops, and the atlas gets
    // no texture unless something they refuse needs one.
    UiRenderer(RenderBackend& backend, TextureCache& textures);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Rebuilds what changed, then draws. Call between the backend's BeginFrame and EndFrame,
    // after the world.
    void Draw(const Scene& scene, const PixelRect& viewport);

  private:
    void DrawTree(GameObject& object, const UiFrame& frame, float alpha,
                  const CanvasPlacement& placement);
    void Append(Graphic& graphic, const UiFrame& frame, float alpha,
                const CanvasPlacement& placement);
    TextureId AtlasTexture();
    void Flush();
    // Draws the batch from the glyph atlas's pixels straight into the output's memory; false
    // (nothing drawn) where the output is elsewhere or the batch is not all upright glyph quads.
    bool FlushIntoMemory();

    RenderBackend& backend_;
    // The frame's counter where the backend is one: geometry our loops draw counts there too.
    CountingBackend* counter_;
    TextureCache& textures_;
    SoftwareQuads quads_;
    TextureId atlas_ = 0;
    uint64_t atlasVersion_ = 0;
    PixelSize atlasSize_;

    // The batch's texture: the atlas's, or a picture's through the shared cache. A glyph batch
    // takes its texture only when the backend must draw it.
    bool batchGlyphs_ = false;
    uint64_t batchAtlasVersion_ = 0;
    TextureId batchTexture_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Canvas*> canvases_;
};

}  // namespace engine::ui
