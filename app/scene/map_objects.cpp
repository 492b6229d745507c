/*
 * Prepares a text map for play inside an already built level. Three templates for solid boxes,
 * spikes and lamps are handed to a Ground placed under the level root, together with the hero and
 * the beloved. A separate MapPlay then receives the map number, that Ground, the player and the
 * root. The level objects must therefore exist first and stay alive while these hold pointers to
 * them.
 */
#include "app/scene/map_objects.h"

#include "app/map_play.h"
#include "app/scene/data/level.h"
#include "app/scene/data/map.h"
#include "app/scene/level_objects.h"
#include "app/scene/scene_art.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "hero/player.h"
#include "level/ground.h"

namespace glimmer {
namespace {

engine::GameObject& BoxTemplate(engine::Scene& scene, const SceneArt& art) {
    engine::GameObject& tpl = scene.CreateTemplate("Box");
    // The hero's collision mask holds this layer, so boxes are what he stands on.
    tpl.set_layer(scene_data::kLayerGround);
    tpl.AddComponent<engine::SpriteRenderer>().sprite = SpriteOf(art, "tile.0");
    tpl.AddComponent<engine::BoxCollider>().size = scene_data::map::kBoxSize;
    return tpl;
}

engine::GameObject& SpikeTemplate(engine::Scene& scene, const SceneArt& art) {
    engine::GameObject& tpl = scene.CreateTemplate("Spike");
    tpl.set_layer(scene_data::kLayerTrap);
    tpl.set_tag("Trap");
    tpl.AddComponent<engine::SpriteRenderer>().sprite = SpriteOf(art, "trap.spikes");
    auto& box = tpl.AddComponent<engine::BoxCollider>();
    box.size = scene_data::map::kSpikeSize;
    box.offset = scene_data::map::kSpikeOffset;
    // Spikes are touched, not stood on: a trigger on the trap layer, outside the hero's collision
    // mask.
    box.isTrigger = true;
    return tpl;
}

engine::GameObject& LampTemplate(engine::Scene& scene) {
    namespace values = scene_data::map;
    engine::GameObject& tpl = scene.CreateTemplate("Lamp");
    auto& light = tpl.AddComponent<engine::PointLight>();
    light.color = values::kLampColor;
    light.intensity = values::kLampIntensity;
    light.innerRadius = values::kLampInnerRadius;
    light.outerRadius = values::kLampOuterRadius;
    return tpl;
}

}  // namespace

MapObjects BuildMapObjects(engine::Scene& scene, const SceneArt& art, const LevelObjects& level,
                           int map) {
    auto& ground = scene.CreateObject("Ground", &level.root).AddComponent<Ground>();
    // The list is positional: box, spike, lamp.
    ground.templates = {&BoxTemplate(scene, art), &SpikeTemplate(scene, art), &LampTemplate(scene)};
    // A const LevelObjects still gives mutable access here, because its members are references.
    ground.you = &level.you;
    ground.player = &level.player.gameObject();

    // No parent is given, so MapPlay stays outside the level root it points to.
    auto& play = scene.CreateObject("MapPlay").AddComponent<MapPlay>();
    play.map = map;
    play.ground = &ground;
    play.player = &level.player;
    play.levelRoot = &level.root;
    return {ground, play};
}

}  // namespace glimmer
