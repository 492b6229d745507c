/*
 * Builds a headless scene from a level once, then runs the hero's own fixed update in it one step
 * at a time. The constructor leaves a spawn state behind; Step loads a caller's state into the one
 * Player, advances it and copies the result back, so a search can hop between states in any order.
 * The cell and trap queries read the room's two tile colliders and leave the player untouched.
 */
#include "devtools/solver/level_sim.h"

#include "app/scene/data/level.h"
#include "app/scene/level_objects.h"
#include "core/game_config.h"
#include "engine/loop/loop.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "level/level_template.h"
#include "level/level_tiles.h"
#include "level/tile_block.h"

namespace glimmer::solver {

LevelSim::LevelSim(const LevelFile& level, const HeroTuning& tuning)
    : driver_(std::make_unique<engine::HeadlessDriver>()), tuning_(tuning) {
    engine::Scene& scene = driver_->scene();
    const LevelTiles& tiles = tiles_;
    engine::GameObject& tpl = BuildLevelTemplate(
        scene, level, tiles, {scene_data::kLayerGround, scene_data::kLayerTrap}, 0);
    engine::GameObject& room = scene.Instantiate(tpl);
    auto* flower = room.FindChild("flower")->GetComponent<engine::Tilemap>();
    // Both markers, the hero's and hers, are looked up in this block, which spans the whole map
    // from cell 0, 0.
    const TileBlock block = flower->GetTilesBlock(
        engine::CellBounds{0, 0, GameConfig::mapWidth, GameConfig::mapHeight});
    ground_ = room.FindChild("level")->GetComponent<engine::TileGridCollider>();
    traps_ = room.FindChild("trip")->GetComponent<engine::TileGridCollider>();

    engine::GameObject& hero = scene.CreateObject("Player");
    hero.set_layer(scene_data::kLayerHero);
    contact_ = &hero.AddComponent<engine::BoxCollider>();
    player_ = &hero.AddComponent<Player>();
    SetUpHeroMotion(*player_, *contact_, tuning_);
    player_->selfPosTileBase = tiles.spawnMarker.get();
    // Contacts are asked for by the sim itself; the world's own would start the game's flow.
    contact_->enabled = false;

    engine::GameObject& you = scene.CreateObject("You");
    you.set_layer(scene_data::kLayerBeloved);
    belovedBox_ = &you.AddComponent<engine::BoxCollider>();
    SetUpBelovedBox(*belovedBox_);
    belovedBox_->enabled = false;
    engine::Vector3 belovedAt = MarkerCellCenter(block, tiles.belovedMarker.get());
    you.transform().set_position(belovedAt);
    beloved_ = belovedAt.xy();

    // The hero's first frame sets up his controller (his box, the casts' setting).
    driver_->StepFrame();
    // The spawn state is copied only after he is placed and reset, so each search and replay
    // starts from the same four values.
    player_->FindAndSetPos(block);
    player_->ResetAction();
    spawn_.position = player_->originPos;
    spawn_.speed = player_->speed_now;
    spawn_.js = player_->js;
    spawn_.jumpframes = player_->jumpframes;
}

LevelSim::~LevelSim() = default;

StepOutcome LevelSim::Step(HeroState& state, StepInput input) {
    Player& p = *player_;
    // All four saved fields are overwritten before the update, so none keeps its value from the
    // previous call. Anything else the update carried from step to step would have to join
    // HeroState, or a branch would depend on which state ran before it.
    p.transform().set_position(state.position);
    p.speed_now = state.speed;
    p.js = state.js;
    p.jumpframes = state.jumpframes;
    p.input_lr = input.lr;
    p.input_jump = input.jump;
    p.ActionFixedUpdate();
    state.position = p.transform().position();
    state.speed = p.speed_now;
    state.js = p.js;
    state.jumpframes = p.jumpframes;

    // Taken after the update, so contact is judged where the step ended.
    const engine::OrientedBox box = contact_->WorldBox();
    if (traps_->Overlaps(box)) return StepOutcome::died;
    if (engine::Overlap(box, belovedBox_->WorldBox())) return StepOutcome::reached;
    return StepOutcome::going;
}

Bodies LevelSim::Boxes() const {
    // The player's own box values go in as they are, while the collider sizes are full widths and
    // are halved.
    return {contact_->offset,
            {player_->self_box_h, player_->self_box_v},
            contact_->size * 0.5f,
            belovedBox_->size * 0.5f};
}

bool LevelSim::Blocked(int column, int row) const {
    return ground_->IsSolid(column, row) || traps_->IsSolid(column, row);
}

bool LevelSim::Ground(int column, int row) const {
    return ground_->IsSolid(column, row);
}

bool LevelSim::NearTrap(const HeroState& state, float margin) const {
    engine::Vector2 centre = state.position.xy() + contact_->offset;
    // The margin is added to the half size, so 0.5 makes the box 1 wider and 1 taller. It is built
    // from the given state, not from where the last step left the player.
    engine::OrientedBox box{centre, contact_->size * 0.5f + engine::Vector2(margin, margin), 0};
    return traps_->Overlaps(box);
}

}  // namespace glimmer::solver
