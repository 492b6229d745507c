// Draws the UI over a viewport, unlit: every active canvas in sorting order, its elements in
// scene order (parents under children), fade-group alpha applied, and every run of elements
// that share a texture sent as one geometry call.
#pragma once

#include <vector>

#include "engine/render/detail/letterbox.h"
#include "engine/render/render_backend.h"

namespace engine {
class GameObject;
class Scene;
class TextureCache;
}  // namespace engine

namespace engine::ui {

class Canvas;
struct UiFrame;
struct UiTexture;
struct CanvasPlacement;
class Graphic;

class UiRenderer {
  public:
    // Draws through backend; pictures take their textures from textures, which must live in
    // the same backend (the world renderer's output() and textures()), so an image drawn by
    // both has one texture. The glyph atlas's texture is the renderer's own.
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
    TextureId TextureFor(const UiTexture& texture);
    TextureId AtlasTexture();
    void Flush();

    RenderBackend& backend_;
    TextureCache& textures_;
    TextureId atlas_ = 0;
    uint64_t atlasVersion_ = 0;
    PixelSize atlasSize_;

    TextureId batchTexture_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Canvas*> canvases_;
};

}  // namespace engine::ui
