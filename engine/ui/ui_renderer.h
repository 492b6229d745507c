// Draws the UI over a viewport, unlit: every active canvas in sorting order, its elements in
// scene order (parents under children), fade-group alpha applied, and every run of elements
// that share a texture sent as one geometry call.
#pragma once

#include <memory>

#include "engine/render/letterbox.h"
#include "engine/render/render_backend.h"

namespace engine {
class Scene;
class TextureCache;
}  // namespace engine

namespace engine::ui {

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
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::ui
