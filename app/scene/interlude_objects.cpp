/*
 * Builds the interlude's objects in the scene and ties their components together by pointer. The
 * "Swear" object comes first, the pledge is hung under it, and then the driver is added to it and
 * given the pledge and the emotion template. The hurt marks come last, on request, and listen to
 * the pledge through its onHurt. Components are created before the ones that point at them, so the
 * steps cannot be shuffled freely.
 */
#include "app/scene/interlude_objects.h"

#include <memory>
#include <string>

#include "app/scene/collision_layers.h"
#include "app/scene/data/interlude.h"
#include "app/scene/scene_art.h"
#include "core/game_config.h"
#include "engine/loop/loop.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "pledge/emotion_kinds.h"
#include "pledge/hurt_marks.h"
#include "pledge/level_swear.h"
#include "pledge/level_swear_emotion.h"
#include "pledge/level_swear_hurt.h"
#include "pledge/level_swear_pledge.h"
#include "pledge/pledge_mask.h"

namespace glimmer {
namespace {

namespace values = scene_data::interlude;

// Light of its own: the interlude's sprites glow whatever the light map.
std::shared_ptr<engine::Material> Glowing(const std::string& name) {
    // Each call makes a new material, so a change to the track's leaves the bar's alone.
    auto mat = std::make_shared<engine::Material>(name);
    mat->unlit = true;
    return mat;
}

// The box, the light and the pledge component belong to the moving parent; Track, Mask and Body
// are its children and move with it. Track and Body draw the same frame, one dim and whole, the
// other cut by the mask.
Level_Swear_Pledge& BuildPledge(engine::Scene& scene, engine::GameObject& driver,
                                const SceneArt& art) {
    engine::GameObject& go = scene.CreateObject("Pledge", &driver);
    go.set_tag("pledge");
    go.set_layer(scene_data::kLayerPledge);
    go.AddComponent<engine::StepInterpolation>();  // it moves in physics steps
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.size = values::kPledgeBox;
    box.isTrigger = true;
    AddLight(scene, go, values::kPledgeLight, values::kPledgeLightIntensity, 0,
             values::kPledgeLightOuterRadius);

    // The whole bar, dim: the vow still to be filled.
    engine::GameObject& track = scene.CreateObject("Track", &go);
    auto& dim = track.AddComponent<engine::SpriteRenderer>();
    dim.sprite = SpriteOf(art, "pledge.bar");
    dim.color = values::kTrackColor;
    // One order below the bar, so that the filled part is drawn over the dim one.
    dim.sortingOrder = values::kOrderPledge - 1;
    dim.set_sharedMaterial(Glowing("pledge track"));

    engine::GameObject& mask = scene.CreateObject("Mask", &go);
    engine::GameObject& body = scene.CreateObject("Body", &go);
    auto& bar = body.AddComponent<engine::SpriteRenderer>();
    bar.sprite = SpriteOf(art, "pledge.bar");
    bar.sortingOrder = values::kOrderPledge;
    bar.set_sharedMaterial(Glowing("pledge"));
    auto& cut = body.AddComponent<PledgeMask>();
    cut.mask = &mask;
    cut.maskWidth = values::kMaskWidth;
    cut.hitBox = &box;
    // The least hit width is the width the box is built with. Both come from kPledgeBox, so they
    // change together.
    cut.minHitWidth = values::kPledgeBox.x;

    auto& pledge = go.AddComponent<Level_Swear_Pledge>();
    // Half the map less the bar's right edge, measured from its own origin: on a map 20 wide, a
    // bar reaching 2 to the right gives 10 - 2 = 8. It reads the track's sprite, which must be set
    // by now.
    pledge.rectW = GameConfig::mapWidth / 2.0f - dim.sprite.bounds().max.x;
    pledge.body = &body;
    pledge.maskTrs = &mask;
    return pledge;
}

// The renderer gets no sprite here: the component carries one for each kind instead.
engine::GameObject& BuildEmotionTemplate(engine::Scene& scene, const SceneArt& art) {
    engine::GameObject& go = scene.CreateTemplate("Emotion");
    go.set_layer(scene_data::kLayerEmotion);
    go.AddComponent<engine::StepInterpolation>();
    auto& sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite.sortingOrder = values::kOrderEmotion;
    sprite.set_sharedMaterial(Glowing("emotion"));
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.size = values::kEmotionBox;
    box.isTrigger = true;
    auto& emotion = go.AddComponent<Level_Swear_Emotion>();
    // The index in sprites is the kind, so the order must stay that of kEmotionKinds. A frame the
    // sheet lacks still adds an empty sprite, which keeps the later kinds in their places.
    for (size_t kind = 0; kind < kEmotionKinds.size(); ++kind) {
        emotion.sprites.push_back(SpriteOf(art, EmotionSpriteName(kind)));
    }
    emotion.speedAcce = values::kSpeedAcce;
    return go;
}

// The mark takes the glyph of the emotion that struck when it is placed.
engine::GameObject& BuildHurtTemplate(engine::Scene& scene) {
    engine::GameObject& go = scene.CreateTemplate("Hurt");
    go.AddComponent<engine::StepInterpolation>();
    auto& sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite.sortingOrder = values::kOrderHurtFront;
    sprite.set_sharedMaterial(Glowing("hurt"));
    auto& hurt = go.AddComponent<Level_Swear_Hurt>();
    hurt.moveSpeed = values::kHurtMarkSpeed;
    // The mark is given both orders, though its renderer starts at the front one.
    hurt.backOrder = values::kOrderHurtBack;
    hurt.frontOrder = values::kOrderHurtFront;
    return go;
}

// Puts the marks on the driver's object and assigns pledge.onHurt, replacing a handler set before.
HurtMarks& BuildHurtMarks(engine::Scene& scene, engine::GameObject& driver,
                          Level_Swear_Pledge& pledge) {
    auto& marks = driver.AddComponent<HurtMarks>();
    marks.pledge = &pledge;
    marks.markTemplate = &BuildHurtTemplate(scene);
    marks.spriteScale = values::kHurtMarkSpriteScale;
    // The handler is kept by the pledge, which sits on another object than the marks and may
    // outlast them. So it holds a Ref and tests it before each use, where a bare pointer could
    // dangle.
    engine::Ref<HurtMarks> placer(&marks);
    pledge.onHurt = [placer](const Level_Swear_Emotion& emo) {
        if (placer) placer->Place(emo);
    };
    return marks;
}

}  // namespace

InterludeObjects BuildInterludeObjects(engine::Scene& scene, const SceneArt& art, bool hurtMarks) {
    // Works on the current engine's physics, so an engine must exist before this is called.
    SetCollisionLayers(engine::Engine::Current().physics());
    engine::GameObject& go = scene.CreateObject("Swear");
    Level_Swear_Pledge& pledge = BuildPledge(scene, go, art);
    auto& driver = go.AddComponent<Level_Swear>();
    driver.swear = &pledge;
    driver.emotionTemplate = &BuildEmotionTemplate(scene, art);
    HurtMarks* marks = hurtMarks ? &BuildHurtMarks(scene, go, pledge) : nullptr;
    return {driver, pledge, marks};
}

}  // namespace glimmer
