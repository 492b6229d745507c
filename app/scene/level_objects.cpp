/*
 * Builds the "Level" root with the hero, the beloved and the memory lights under it, and fills
 * their components from the scene's values. The map goes on the root first, then the hero, who is
 * handed on to the lights, and Level is added last. Bodies and motion values are set by two
 * functions that take only components, so they need neither a scene nor any art. The components
 * refer to each other by bare pointers, so those pointed at must live as long as their users.
 */
#include "app/scene/level_objects.h"

#include "app/scene/data/level.h"
#include "app/scene/data/view.h"
#include "app/scene/scene_art.h"
#include "engine/loop/loop.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "hero/all_lights.h"
#include "hero/player.h"
#include "level/chapter_light.h"
#include "level/level.h"
#include "level/level_map.h"
#include "level/you.h"

namespace glimmer {
namespace {

// States are added under short names, and the transitions refer to them by those names, so a
// renamed state must be renamed in both places.
void AddHeroAnimations(engine::SpriteAnimator& anim, const SceneArt& art) {
    using Kind = engine::AnimationCondition::Kind;
    anim.AddState(StateOf(art, "hero.idle", "idle"));
    anim.AddState(StateOf(art, "hero.run", "run"));
    anim.AddState(StateOf(art, "hero.jump", "jump"));
    anim.AddState(StateOf(art, "hero.fall", "fall"));
    anim.AddState(StateOf(art, "hero.land", "land"));
    // These three name no source state, unlike the ones below. The triggers are matched by their
    // text, so the code that raises them must spell them alike: "jumps" leads to jump, "jumpe" to
    // land.
    anim.AddTransition({"", "jump", {{Kind::Trigger, "jumps"}}, false});
    anim.AddTransition({"", "fall", {{Kind::Trigger, "fall"}}, false});
    anim.AddTransition({"", "land", {{Kind::Trigger, "jumpe"}}, false});
    // There is no condition here: only the last field, true, governs when jump gives way to fall.
    anim.AddTransition({"jump", "fall", {}, true});
    // The pair out of land tests the same flag both ways, so one of the two always holds: with run
    // true he goes on to run, with run false to idle.
    anim.AddTransition({"land", "run", {{Kind::IfTrue, "run"}}, true});
    anim.AddTransition({"land", "idle", {{Kind::IfFalse, "run"}}, true});
    anim.AddTransition({"idle", "run", {{Kind::IfTrue, "run"}}, false});
    anim.AddTransition({"run", "idle", {{Kind::IfFalse, "run"}}, false});
}

// The Player is added after the sprite, the animator, the box and the light, then given the box
// and the default tuning.
Player& BuildHero(engine::Scene& scene, engine::GameObject& root, const SceneArt& art) {
    namespace values = scene_data::hero;
    engine::GameObject& go = scene.CreateObject("Player", &root);
    go.set_tag("Player");
    go.set_layer(scene_data::kLayerHero);
    go.AddComponent<engine::StepInterpolation>();  // he moves in physics steps
    auto& sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = SpriteOf(art, "hero.idle.0");
    sprite.sortingOrder = scene_data::kOrderHero;
    AddHeroAnimations(go.AddComponent<engine::SpriteAnimator>(), art);
    auto& box = go.AddComponent<engine::BoxCollider>();
    // Both radii are 0: the light has its colour and intensity but no reach until something widens
    // it.
    AddLight(scene, go, values::kLight, values::kLightIntensity, 0, 0);
    auto& player = go.AddComponent<Player>();
    SetUpHeroMotion(player, box);
    // A bare pointer into the tile set. It stays good only while the tiles live, and they are held
    // by shared pointers such as the art's.
    player.selfPosTileBase = art.tiles->spawnMarker.get();
    return player;
}

// Returns the object and not its You component, as the hero's builder does with Player. A single
// state is added, so there are no transitions.
engine::GameObject& BuildBeloved(engine::Scene& scene, engine::GameObject& root,
                                 const SceneArt& art) {
    namespace values = scene_data::beloved;
    engine::GameObject& go = scene.CreateObject("You", &root);
    go.set_tag("You");
    go.set_layer(scene_data::kLayerBeloved);
    auto& sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = SpriteOf(art, "beloved.idle.0");
    sprite.sortingOrder = scene_data::kOrderBeloved;
    auto& anim = go.AddComponent<engine::SpriteAnimator>();
    anim.AddState(StateOf(art, "beloved.idle", "idle"));
    SetUpBelovedBox(go.AddComponent<engine::BoxCollider>());
    auto& you = go.AddComponent<You>();
    you.selfPosTileBase = art.tiles->belovedMarker.get();
    // You keeps the address of the light, whose outer radius starts at 0 while its inner one is
    // already set.
    you.pointLight =
        &AddLight(scene, go, values::kLight, values::kLightIntensity, values::kLightInnerRadius, 0);
    return go;
}

// The light is on the template itself and not on a child made by AddLight, so glow and light are
// one object. No colour is set, which leaves the light's default.
engine::GameObject& BuildMemoryLightTemplate(engine::Scene& scene, const SceneArt& art) {
    namespace values = scene_data::memory;
    engine::GameObject& tpl = scene.CreateTemplate("MemoryLight");
    tpl.AddComponent<engine::StepInterpolation>();  // replays move it in physics steps
    auto& glow = tpl.AddComponent<engine::SpriteRenderer>();
    glow.sprite = SpriteOf(art, "light.memory");
    // One order below the hero, so that he is drawn over the glows.
    glow.sortingOrder = scene_data::kOrderHero - 1;
    auto& light = tpl.AddComponent<engine::PointLight>();
    light.intensity = values::kLightIntensity;
    light.innerRadius = values::kLightInnerRadius;
    light.outerRadius = 0;
    return tpl;
}

}  // namespace

// One box serves as both bodyColl and self_collider, and the player keeps its address, so it must
// outlive him. Calling this again with another tuning overwrites the earlier values.
void SetUpHeroMotion(Player& player, engine::BoxCollider& box, const HeroTuning& tuning) {
    box.size = scene_data::hero::kBox;
    box.offset = scene_data::hero::kBoxOffset;
    player.bodyColl = &box;
    player.self_collider = &box;
    // A mask with one bit for each layer, not a layer number: layer 3 would give 1 << 3 = 8.
    player.collLayer = 1 << scene_data::kLayerGround;
    player.speed_limit_l = tuning.speedLimitLow;
    player.speed_limit_r = tuning.speedLimitHigh;
    player.speed_hor_acce = tuning.runAcceleration;
    player.speed_hor_acce2 = tuning.runBraking;
    player.speed_ver_acce = tuning.gravity;
    player.jumpframe_max = tuning.heldJumpSteps;
    player.jumpframe_min = tuning.tappedJumpSteps;
}

// Sets the size and the trigger flag and leaves the offset as it was.
void SetUpBelovedBox(engine::BoxCollider& box) {
    box.size = scene_data::beloved::kBox;
    box.isTrigger = true;
}

LevelObjects BuildLevelObjects(engine::Scene& scene, const SceneArt& art) {
    engine::GameObject& root = scene.CreateObject("Level");
    auto& map = root.AddComponent<LevelMap>();
    map.tiles = art.tiles;
    // The order counts: the ground's layer first, then the traps'.
    map.layers = {scene_data::kLayerGround, scene_data::kLayerTrap};

    Player& player = BuildHero(scene, root, art);
    engine::GameObject& you = BuildBeloved(scene, root, art);
    // The lights hang on a child of the root and need the hero, so he must be built before them.
    auto& lights = scene.CreateObject("AllLights", &root).AddComponent<AllLights>();
    lights.lightTemplate = &BuildMemoryLightTemplate(scene, art);
    lights.player = &player;
    // The room's own night, on the root so it goes with the room: menus keep the view's.
    auto& night = root.AddComponent<engine::AmbientLight>();
    night.color = scene_data::kAmbientLight;
    auto& chapterLight = root.AddComponent<ChapterLight>();
    // The chapters are copied, so the component has a list of its own.
    chapterLight.chapters.assign(scene_data::kChapters.begin(), scene_data::kChapters.end());
    // Points at the ambient light on the same root, whose colour was set above as the starting
    // night.
    chapterLight.ambient = &night;
    // After the hero and the beloved: their first-frame hooks run before the root hides.
    root.AddComponent<Level>();
    return {root, map, player, you, lights};
}

}  // namespace glimmer
