// A busy night scene for the render benchmark and the showcase picture, in the game's own
// art: stone ledges with the game's water, waterfalls and rain, the hero's warm light, the
// beloved, the pale lights of past lives and a line of Chinese text.
#pragma once

#include <string>

#include "app/scene/data/view.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace engine {
class Scene;
class SpriteLibrary;
}  // namespace engine

namespace render_scene {

struct Counts {
    int tiles = 0;
    int drops = 0;
    int waterMeshes = 0;
    int lights = 0;
    int texts = 0;
};

// The busy scene is laid out over the game's room: frame this.
inline constexpr engine::Vector2 kFramedSize = glimmer::scene_data::kFramedSize;

// The art built beside the game (the build's assets folder).
std::string AssetsDir();

// Needs the art loaded; the text needs the UI font (engine::ui::Fonts::Load).
Counts BuildBusyScene(engine::Scene& scene, const engine::SpriteLibrary& art);

// The world renderer framing the busy scene, with the UI drawn over it, as the game draws.
struct SceneView {
    SceneView(engine::RenderBackend& backend, engine::Scene& scene);
    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;

    engine::WorldRenderer renderer;
    engine::ui::UiRenderer ui;
};

}  // namespace render_scene
