// What every area of the scene draws with: the sprite sheet, the level's tiles made from it,
// and the point lights objects carry.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/base.h"
#include "engine/render/render.h"
#include "level/level_tiles.h"

namespace engine {
class GameObject;
class PointLight;
class Scene;
}  // namespace engine

namespace glimmer {

struct SceneArt {
    engine::SpriteLibrary sprites;
    std::shared_ptr<const LevelTiles> tiles;
};

// Without the sprite sheet (logged) the game still runs, with nothing to see of its sprites.
SceneArt LoadSceneArt();

// For its life, the sprites of the assets folder in use decode on a thread of their own, so
// that the program can open its window meanwhile; the first LoadSceneArt of that folder in
// its life takes them (waiting for the rest). One not taken is let go with it.
class SceneArtPrefetch {
  public:
    SceneArtPrefetch();
    ~SceneArtPrefetch();
    SceneArtPrefetch(const SceneArtPrefetch&) = delete;
    SceneArtPrefetch& operator=(const SceneArtPrefetch&) = delete;
};

// An empty sprite when the sheet has no such frame.
engine::Sprite SpriteOf(const SceneArt& art, std::string_view frame);
// The sheet's animation as an animator state of the given name.
engine::AnimationState StateOf(const SceneArt& art, std::string_view animation, std::string state);

// A child "Light" of owner holding a point light.
engine::PointLight& AddLight(engine::Scene& scene, engine::GameObject& owner, engine::Color color,
                             float intensity, float innerRadius, float outerRadius);

}  // namespace glimmer
