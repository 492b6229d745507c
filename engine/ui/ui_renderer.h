// Draws the UI over a viewport, unlit: every active canvas in sorting order, its elements in
// scene order (parents under children), fade-group alpha applied, and every run of elements
// that share a texture sent as one geometry call.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/letterbox.h"
#include "engine/render/render_backend.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ui {

struct UiFrame;
struct UiTexture;
struct CanvasPlacement;
class Graphic;

class UiRenderer {
  public:
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
    };

    // The renderer keeps the textures it uploads in this backend and frees them when it goes.
    explicit UiRenderer(RenderBackend& backend);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Rebuilds what changed, then draws. Call between the backend's BeginFrame and EndFrame,
    // after the world.
    void Draw(const Scene& scene, const PixelRect& viewport);
    const Stats& lastFrame() const { return stats_; }

  private:
    struct Picture {
        std::weak_ptr<const engine::Image> image;
        TextureId texture = 0;
    };
    void DrawTree(GameObject& object, const UiFrame& frame, float alpha,
                  const CanvasPlacement& placement);
    void Append(Graphic& graphic, const UiFrame& frame, float alpha,
                const CanvasPlacement& placement);
    TextureId TextureFor(const UiTexture& texture);
    TextureId AtlasTexture();
    void Flush();
    void ForgetLostPictures();

    RenderBackend& backend_;
    TextureId atlas_ = 0;
    uint64_t atlasVersion_ = 0;
    PixelSize atlasSize_;
    std::unordered_map<const engine::Image*, Picture> pictures_;

    TextureId batchTexture_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    Stats stats_;
};

}  // namespace engine::ui
