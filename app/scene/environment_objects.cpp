/*
 * Builds the room's water and rain: four templates, and the two live objects under the level root
 * that are handed them. BuildEnvironmentObjects is the way in: it sets the collision layers, then
 * fills the water manager and the rain from the template builders, which take their tuning from
 * the scene data and, for the splash and the drop, a sprite from the art. The body, fall and
 * splash materials are shared with the returned followRoomLight, which switches them between
 * shining of themselves and being lit. The drop's material stays out of that switch.
 */
#include "app/scene/environment_objects.h"

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "app/scene/collision_layers.h"
#include "app/scene/data/environment.h"
#include "app/scene/data/level.h"
#include "app/scene/scene_art.h"
#include "engine/loop/loop.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "environment/fall_look.h"
#include "environment/rain.h"
#include "environment/rain_drop.h"
#include "environment/water_hor.h"
#include "environment/water_mgr.h"
#include "environment/water_ver.h"

namespace glimmer {
namespace {

// The mesh is left unset and the trigger box unsized here; the template carries the tag, layer,
// material and tuning. The material starts unlit, which is the state followRoomLight(false) gives.
engine::GameObject& BuildBodyTemplate(engine::Scene& scene) {
    namespace values = scene_data::water;
    engine::GameObject& tpl = scene.CreateTemplate("WaterHor");
    tpl.set_tag("Water_hov");
    tpl.set_layer(scene_data::kLayerWater);
    tpl.AddComponent<engine::MeshFilter>();
    auto& renderer = tpl.AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>("water");
    material->unlit = true;
    renderer.set_sharedMaterial(std::move(material));
    auto& box = tpl.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    auto& water = tpl.AddComponent<Water_hor>();
    water.spreadSp = values::kSpreadSpeed;
    water.damping = values::kDamping;
    water.height = values::kHeight;
    water.upColor = values::kUpColor;
    water.downColor = values::kDownColor;
    return tpl;
}

FallLook SceneFallLook() {
    namespace values = scene_data::waterfall;
    // These are matched to FallLook by position, so their order has to follow its order; two
    // swapped values of one type would still build.
    return {values::kWidth,        values::kRows,         values::kColor,     values::kBandSpeed,
            values::kBandsPerUnit, values::kGap,          values::kLipLength, values::kFadeLength,
            values::kFootAlpha,    values::kSwayAmplitude};
}

engine::GameObject& BuildFallTemplate(engine::Scene& scene) {
    engine::GameObject& tpl = scene.CreateTemplate("WaterVer");
    const FallLook look = SceneFallLook();
    tpl.AddComponent<engine::MeshFilter>().mesh = FallMesh(look);
    auto& renderer = tpl.AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>("waterfall");
    material->unlit = true;
    // The look is captured by value because the program runs after this function has returned. The
    // seed comes from the material passed in, not from the one made here, so materials with
    // different _Seed values can move differently under one look.
    material->vertexProgram = [look](const engine::Material& self,
                                     std::span<engine::Vertex> vertices) {
        AnimateFall(look, self.GetFloat("_Seed"), engine::Time::time(), vertices);
    };
    renderer.set_sharedMaterial(std::move(material));
    tpl.AddComponent<Water_ver>();
    return tpl;
}

engine::GameObject& BuildSplashTemplate(engine::Scene& scene, const SceneArt& art) {
    namespace values = scene_data::splash;
    engine::GameObject& tpl = scene.CreateTemplate("Splash");
    auto& particles = tpl.AddComponent<engine::ParticleSystem>();
    particles.sprite = SpriteOf(art, "rain.splash");
    particles.burstCount = values::kBurst;
    particles.lifetimeMin = values::kLifetimeMin;
    particles.lifetimeMax = values::kLifetimeMax;
    particles.speedMin = values::kSpeedMin;
    particles.speedMax = values::kSpeedMax;
    particles.direction = 90;
    particles.spread = values::kSpread;
    particles.gravity = values::kGravity;
    particles.sizeMin = values::kSizeMin;
    particles.sizeMax = values::kSizeMax;
    particles.startColor = values::kColor;
    particles.sortingOrder = scene_data::kOrderSplash;
    auto material = std::make_shared<engine::Material>("splash");
    material->unlit = true;
    // The particle system is itself the renderer here: followRoomLight's material list finds this
    // material through GetComponent<Renderer>, so the template must have it by then.
    particles.set_sharedMaterial(std::move(material));
    return tpl;
}

engine::GameObject& BuildDropTemplate(engine::Scene& scene, const SceneArt& art) {
    namespace values = scene_data::rain;
    engine::GameObject& tpl = scene.CreateTemplate("RainDrop");
    tpl.set_layer(scene_data::kLayerRain);
    tpl.transform().set_localScale({values::kDropScale, values::kDropScale, 1});
    tpl.AddComponent<engine::StepInterpolation>();  // it falls in physics steps
    auto& sprite = tpl.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = SpriteOf(art, "rain.drop");
    sprite.color = values::kColor;
    sprite.sortingOrder = scene_data::kOrderRain;
    // Streaks add to what is behind them, so they shine where a light falls.
    auto material = std::make_shared<engine::Material>("rain");
    material->blend = engine::BlendMode::Add;
    sprite.set_sharedMaterial(std::move(material));
    // The offset below reads the sprite's bounds, so the sprite must be assigned first. Adding
    // half the box's height to the sprite's bottom makes the two bottoms meet: with a bottom at
    // -0.5 and a box 0.2 high, the offset is -0.4 and the box spans -0.5 to -0.3.
    auto& box = tpl.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = values::kBox;
    // The streak's head, where it meets what it falls on, is near its bottom.
    box.offset = {0, sprite.sprite.bounds().min.y + values::kBox.y / 2};
    tpl.AddComponent<RainDrop>();
    return tpl;
}

}  // namespace

EnvironmentObjects BuildEnvironmentObjects(engine::Scene& scene, const SceneArt& art,
                                           engine::GameObject& levelRoot) {
    // Acts on the current engine's physics, not on the scene passed in, so an engine must be
    // current when this is called.
    SetCollisionLayers(engine::Engine::Current().physics());

    engine::GameObject& waterObject = scene.CreateObject("WaterMgr", &levelRoot);
    auto& water = waterObject.AddComponent<WaterMgr>();
    water.bodyTemplate = &BuildBodyTemplate(scene);
    water.fallTemplate = &BuildFallTemplate(scene);
    water.splashTemplate = &BuildSplashTemplate(scene, art);
    water.rainPerSecond = scene_data::rain::kDropsPerSecond;

    // Made inactive so that its rate is set before it wakes and reads it.
    engine::GameObject& rainObject = scene.CreateObject("Rain", &levelRoot);
    rainObject.SetActive(false);
    auto& rain = rainObject.AddComponent<Rain>();
    rain.rainDrop = &BuildDropTemplate(scene, art);
    rain.dropSpeedMin = scene_data::rain::kSpeedMin;
    rain.dropSpeedMax = scene_data::rain::kSpeedMax;
    // The water manager's rainPerSecond takes the same constant; changing the rate for one alone
    // would leave the two disagreeing.
    rain.creatCountPerSecond = scene_data::rain::kDropsPerSecond;
    rainObject.SetActive(true);

    std::vector<std::shared_ptr<engine::Material>> shining;
    // Each of these templates must already have a renderer with its material set, since the result
    // of GetComponent is used without a null check.
    for (const engine::GameObject* tpl :
         {water.bodyTemplate, water.fallTemplate, water.splashTemplate}) {
        shining.push_back(tpl->GetComponent<engine::Renderer>()->sharedMaterial());
    }
    // Holds the materials by shared pointer, so they live as long as this function does. Dark true
    // sets unlit to false, leaving the water to the lights; dark false makes it shine again.
    auto followRoomLight = [shining](bool dark) {
        for (const auto& material : shining) material->unlit = !dark;
    };
    return {water, rain, std::move(followRoomLight)};
}

}  // namespace glimmer
