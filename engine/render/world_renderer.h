// Draws one frame of the active scene: the world sorted by sorting order and batched by
// texture, then the light map multiplied over it, then the overlay (the UI) unlit on top.
#pragma once

#include <functional>
#include <memory>

#include "engine/render/camera.h"
#include "engine/render/render_backend.h"

namespace engine {

class Scene;
class TextureCache;

struct FrameStats {
    // Geometry calls and triangles of the frame, sent to the backend or filled into the
    // output's memory by the engine, overlay included.
    int drawCalls = 0;
    int triangles = 0;
    int renderers = 0;
    int lights = 0;
    // Pictures made afresh to be kept for later frames (the UI composed, a backdrop or a
    // small sprite sampled at its size): 0 in a steady frame.
    int picturesMade = 0;
};

class WorldRenderer {
  public:
    using Overlay = std::function<void(RenderBackend&, const PixelRect& viewport)>;

    explicit WorldRenderer(RenderBackend& backend);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    Camera& camera();
    // The colour of the light map where no light reaches, unless an active AmbientLight in the
    // scene gives another for the frame.
    void set_ambient(Color ambient);
    Color ambient() const;
    // The light map is 1, 2 or 4 times smaller than the view on each side (default 2).
    void set_lightMapDivisor(int divisor);
    // Off draws the world unlit (no light map pass).
    void set_lightingEnabled(bool enabled);
    // Called last every frame with the backend and the framed area's place in the output.
    void SetOverlay(Overlay overlay);

    void Render(Scene& scene);
    const FrameStats& lastFrameStats() const;
    // The view of the last frame: for turning pixels into world points.
    const View& view() const;
    // What the frame draws through: the backend, with the geometry sent to it counted. Give
    // it to whatever draws the overlay so that its calls count in the frame's figures.
    RenderBackend& output();
    // The textures of the world's images, in output(). Give it to whatever draws the overlay
    // too, so that an image has one texture and a change to it shows everywhere.
    TextureCache& textures();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
