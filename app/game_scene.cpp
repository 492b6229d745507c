#include "app/game_scene.h"

#include <memory>

#include "app/flow_stand_ins.h"
#include "app/scene_data.h"
#include "core/audio_manager.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/loop/step_interpolation.h"
#include "engine/physics/collider.h"
#include "engine/render/point_light.h"
#include "engine/render/sprite_animator.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tilemap.h"
#include "engine/scene/scene.h"
#include "hero/all_lights.h"
#include "hero/player.h"
#include "level/game_manager.h"
#include "level/level.h"
#include "level/level_map.h"
#include "level/you.h"

namespace glimmer {
namespace {

namespace sd = scene_data;

// Without the art the game still runs, with nothing to see of its sprites.
engine::Sprite SpriteOf(const engine::SpriteLibrary& art, std::string_view frame) {
    const engine::Sprite* sprite = art.Find(frame);
    return sprite ? *sprite : engine::Sprite{};
}

engine::AnimationState StateOf(const engine::SpriteLibrary& art, std::string_view animation,
                               std::string state) {
    engine::AnimationState out;
    art.Animation(animation, out);
    out.name = std::move(state);
    return out;
}

std::shared_ptr<const LevelTiles> MakeTiles(const engine::SpriteLibrary& art) {
    auto tiles = std::make_shared<LevelTiles>(LevelTiles::Plain());
    for (size_t mask = 0; mask < tiles->ground.size(); ++mask) {
        tiles->ground[mask] = std::make_shared<engine::Tile>(engine::Tile{
            "ground." + std::to_string(mask), SpriteOf(art, "tile." + std::to_string(mask)),
            engine::Color::White()});
    }
    tiles->trap = std::make_shared<engine::Tile>(
        engine::Tile{"trap", SpriteOf(art, "trap.spikes"), engine::Color::White()});
    return tiles;
}

engine::PointLight& AddLight(engine::Scene& scene, engine::GameObject& owner, engine::Color color,
                             float intensity, float inner, float outer) {
    engine::GameObject& go = scene.CreateObject("Light", &owner);
    auto& light = go.AddComponent<engine::PointLight>();
    light.color = color;
    light.intensity = intensity;
    light.innerRadius = inner;
    light.outerRadius = outer;
    return light;
}

void AddHeroAnimations(engine::SpriteAnimator& anim, const engine::SpriteLibrary& art) {
    using engine::AnimationCondition;
    using Kind = AnimationCondition::Kind;
    anim.AddState(StateOf(art, "hero.idle", "idle"));
    anim.AddState(StateOf(art, "hero.run", "run"));
    anim.AddState(StateOf(art, "hero.jump", "jump"));
    anim.AddState(StateOf(art, "hero.fall", "fall"));
    anim.AddState(StateOf(art, "hero.land", "land"));
    anim.AddTransition({"", "jump", {{Kind::Trigger, "jumps"}}, false});
    anim.AddTransition({"", "fall", {{Kind::Trigger, "fall"}}, false});
    anim.AddTransition({"", "land", {{Kind::Trigger, "jumpe"}}, false});
    anim.AddTransition({"jump", "fall", {}, true});
    anim.AddTransition({"land", "run", {{Kind::IfTrue, "run"}}, true});
    anim.AddTransition({"land", "idle", {{Kind::IfFalse, "run"}}, true});
    anim.AddTransition({"idle", "run", {{Kind::IfTrue, "run"}}, false});
    anim.AddTransition({"run", "idle", {{Kind::IfFalse, "run"}}, false});
}

Player& BuildHero(engine::Scene& scene, engine::GameObject& root, const engine::SpriteLibrary& art,
                  const LevelTiles& tiles) {
    engine::GameObject& go = scene.CreateObject("Player", &root);
    go.set_tag("Player");
    go.set_layer(sd::kLayerHero);
    go.AddComponent<engine::StepInterpolation>();  // he moves in physics steps
    auto& sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = SpriteOf(art, "hero.idle.0");
    sprite.sortingOrder = sd::kOrderHero;
    AddHeroAnimations(go.AddComponent<engine::SpriteAnimator>(), art);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.size = sd::hero::kBox;
    box.offset = sd::hero::kBoxOffset;
    AddLight(scene, go, sd::hero::kLight, sd::hero::kLightIntensity, 0, 0);
    auto& player = go.AddComponent<Player>();
    player.bodyColl = &box;
    player.self_collider = &box;
    player.collLayer = 1 << sd::kLayerGround;
    player.selfPosTileBase = tiles.spawnMarker.get();
    player.speed_limit_l = sd::hero::kSpeedLimitLow;
    player.speed_limit_r = sd::hero::kSpeedLimitHigh;
    player.speed_hor_acce = sd::hero::kHorizontalAcceleration;
    player.speed_hor_acce2 = sd::hero::kHorizontalBraking;
    player.speed_ver_acce = sd::hero::kGravity;
    return player;
}

engine::GameObject& BuildBeloved(engine::Scene& scene, engine::GameObject& root,
                                 const engine::SpriteLibrary& art, const LevelTiles& tiles) {
    engine::GameObject& go = scene.CreateObject("You", &root);
    go.set_tag("You");
    go.set_layer(sd::kLayerBeloved);
    auto& sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = SpriteOf(art, "beloved.idle.0");
    sprite.sortingOrder = sd::kOrderBeloved;
    auto& anim = go.AddComponent<engine::SpriteAnimator>();
    anim.AddState(StateOf(art, "beloved.idle", "idle"));
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.size = sd::beloved::kBox;
    box.isTrigger = true;
    auto& you = go.AddComponent<You>();
    you.selfPosTileBase = tiles.belovedMarker.get();
    you.pointLight = &AddLight(scene, go, sd::beloved::kLight, sd::beloved::kLightIntensity,
                               sd::beloved::kLightInnerRadius, 0);
    return go;
}

engine::GameObject& BuildMemoryLightTemplate(engine::Scene& scene, const engine::SpriteLibrary& art) {
    engine::GameObject& tpl = scene.CreateTemplate("MemoryLight");
    tpl.AddComponent<engine::StepInterpolation>();  // replays move it in physics steps
    auto& glow = tpl.AddComponent<engine::SpriteRenderer>();
    glow.sprite = SpriteOf(art, "light.memory");
    glow.sortingOrder = sd::kOrderHero - 1;
    auto& light = tpl.AddComponent<engine::PointLight>();
    light.intensity = sd::memory::kLightIntensity;
    light.innerRadius = sd::memory::kLightInnerRadius;
    light.outerRadius = 0;
    return tpl;
}

void BuildAudio(engine::Scene& scene) {
    engine::GameObject& holder = scene.CreateObject("AudioManager");
    // The manager comes first: its first frame sets the music's volume before the music starts.
    auto& manager = holder.AddComponent<AudioManager>();
    engine::GameObject& bgm = scene.CreateObject(sd::kMusicClip, &holder);
    auto& music = bgm.AddComponent<engine::AudioSource>();
    music.set_clip(engine::AudioClip::Load(sd::kMusicClip));
    music.set_music(true);
    music.set_loop(true);
    music.set_playOnAwake(true);
    manager.as_bgm = &music;
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const SceneOptions& options) {
    engine::SpriteLibrary art;
    if (std::string error; !art.Load(engine::Resources::Root(), error)) engine::Log::Error(error);
    std::shared_ptr<const LevelTiles> tiles = MakeTiles(art);

    BuildAudio(scene);

    engine::GameObject& levelRoot = scene.CreateObject("Level");
    auto& levelMap = levelRoot.AddComponent<LevelMap>();
    levelMap.tiles = tiles;
    levelMap.layers = {sd::kLayerGround, sd::kLayerTrap};

    Player& player = BuildHero(scene, levelRoot, art, *tiles);
    engine::GameObject& you = BuildBeloved(scene, levelRoot, art, *tiles);
    engine::GameObject& lightsObject = scene.CreateObject("AllLights", &levelRoot);
    auto& lights = lightsObject.AddComponent<AllLights>();
    lights.lightTemplate = &BuildMemoryLightTemplate(scene, art);
    lights.player = &player;
    // After the hero and the beloved: their first-frame hooks run before the root hides.
    levelRoot.AddComponent<Level>();

    engine::GameObject& managerObject = scene.CreateObject("GameManager");
    auto& manager = managerObject.AddComponent<GameManager>();
    manager.allLights = &lights;
    manager.player = &player;
    manager.you = &you;

    engine::GameObject& flow = scene.CreateObject("Flow");
    flow.AddComponent<InterludeStandIn>();
    // Last, so the level root has hidden itself before the launcher shows it.
    flow.AddComponent<LevelLauncher>().level = options.level;
}

}  // namespace glimmer
