#include "app/scene/scene_art.h"

#include <utility>

#include "engine/assets/assets.h"
#include "engine/base/base.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"

namespace glimmer {
namespace {

std::shared_ptr<const LevelTiles> MakeTiles(const SceneArt& art) {
    auto tiles = std::make_shared<LevelTiles>(LevelTiles::Plain());
    for (size_t mask = 0; mask < tiles->ground.size(); ++mask) {
        tiles->ground[mask] = std::make_shared<engine::Tile>(
            engine::Tile{"ground." + std::to_string(mask),
                         SpriteOf(art, "tile." + std::to_string(mask)), engine::Color::White()});
    }
    tiles->trap = std::make_shared<engine::Tile>(
        engine::Tile{"trap", SpriteOf(art, "trap.spikes"), engine::Color::White()});
    return tiles;
}

}  // namespace

SceneArt LoadSceneArt() {
    SceneArt art;
    if (std::string error; !art.sprites.Load(engine::Resources::Root(), error)) {
        engine::Log::Error(error);
    }
    art.tiles = MakeTiles(art);
    return art;
}

engine::Sprite SpriteOf(const SceneArt& art, std::string_view frame) {
    const engine::Sprite* sprite = art.sprites.Find(frame);
    return sprite ? *sprite : engine::Sprite{};
}

engine::AnimationState StateOf(const SceneArt& art, std::string_view animation, std::string state) {
    engine::AnimationState out;
    art.sprites.Animation(animation, out);
    out.name = std::move(state);
    return out;
}

engine::PointLight& AddLight(engine::Scene& scene, engine::GameObject& owner, engine::Color color,
                             float intensity, float innerRadius, float outerRadius) {
    engine::GameObject& go = scene.CreateObject("Light", &owner);
    auto& light = go.AddComponent<engine::PointLight>();
    light.color = color;
    light.intensity = intensity;
    light.innerRadius = innerRadius;
    light.outerRadius = outerRadius;
    return light;
}

}  // namespace glimmer
