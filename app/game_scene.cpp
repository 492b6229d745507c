#include "app/game_scene.h"

#include "engine/scene/scene.h"

namespace glimmer {

void BuildGameScene(engine::Scene& scene) {
    // The root the level's objects will hang under; the room itself is drawn by the view.
    scene.CreateObject("Level");
}

}  // namespace glimmer
