/*
 * Draws each frame by handing the scene to the world renderer, whose overlay callback then lays
 * the UI over the same viewport.
 */
#include "app/game_view.h"

#include "app/scene/data/view.h"
#include "engine/base/base.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene.h"

namespace glimmer {

// ui_ is built from world_'s output and textures, so world_ must stay declared before it.
GameView::GameView(engine::RenderBackend& backend)
    : backend_(backend), world_(backend), ui_(world_.output(), world_.textures()) {
    world_.camera().Frame(scene_data::kFramedSize);
    world_.camera().background = scene_data::kRoomColor;
    world_.camera().letterbox = scene_data::kLetterboxColor;
    world_.set_ambient(scene_data::kAmbientLight);
    world_.SetOverlay([this](engine::RenderBackend&, const engine::PixelRect& viewport) {
        if (scene_) ui_.Draw(*scene_, viewport);
    });
}

void GameView::Render(engine::Scene& scene) {
    // The overlay callback receives no scene, so it is lent one here, for this call only.
    scene_ = &scene;
    world_.Render(scene);
    scene_ = nullptr;
}

bool GameView::SaveScreenshot(const std::string& path, std::string& error) {
    engine::Image picture;
    if (!backend_.ReadPixels(picture)) {
        error = "cannot write " + path + ": the frame cannot be read back";
        return false;
    }
    return engine::SavePng(path, picture, error);
}

}  // namespace glimmer
