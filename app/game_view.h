// The game's picture: the lit world and the UI over it, drawn into one backend.
#pragma once

#include <memory>
#include <string>

#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace engine {
class Scene;
}

namespace glimmer {

class GameView {
  public:
    explicit GameView(engine::RenderBackend& backend);

    void Render(engine::Scene& scene);
    // Writes the last rendered frame as a PNG; false with the reason (naming the file) in error.
    bool SaveScreenshot(const std::string& path, std::string& error);
    engine::WorldRenderer& world() { return world_; }

  private:
    engine::RenderBackend& backend_;
    engine::WorldRenderer world_;
    engine::ui::UiRenderer ui_;
    engine::Scene* scene_ = nullptr;
};

}  // namespace glimmer
