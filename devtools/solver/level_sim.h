// A level and the hero alone, headless: the real level template, the hero set up as the game
// scene sets him, and his own physics step, driven one step at a time from a saved state so a
// search can branch from any point without replaying from the spawn.
#pragma once

#include <memory>

#include "engine/base/base.h"
#include "hero/hero_tuning.h"
#include "hero/player.h"
#include "level/level_file.h"
#include "level/level_tiles.h"

namespace engine {
class BoxCollider;
class HeadlessDriver;
class TileGridCollider;
}  // namespace engine

namespace glimmer::solver {

// Everything of the hero that one step reads and writes; the rest is derived each step.
struct HeroState {
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 speed{0, 0, 0};
    Player::JumpState js = Player::JumpState::idle;
    int jumpframes = 0;
};

// What the stick and the jump button say for one step.
struct StepInput {
    int lr = 0;  // -1, 0 or 1
    bool jump = false;
    bool operator==(const StepInput&) const = default;
};

enum class StepOutcome { going, died, reached };

// The boxes the rules read, as half sizes: the hero's centre sits off his position; his body
// meets stone, his contact box (smaller) meets traps and her box.
struct Bodies {
    engine::Vector2 centreOffset{0, 0};
    engine::Vector2 body{0, 0};
    engine::Vector2 contact{0, 0};
    engine::Vector2 beloved{0, 0};
};

class LevelSim {
  public:
    // One sim at a time: it runs an engine of its own. The hero is set up as the game scene
    // sets him, with the given tuning.
    explicit LevelSim(const LevelFile& level, const HeroTuning& tuning = kHeroTuning);
    ~LevelSim();
    LevelSim(const LevelSim&) = delete;
    LevelSim& operator=(const LevelSim&) = delete;

    // The hero as he spawns: at his marker's cell, speeds reset, on his feet.
    HeroState Spawn() const { return spawn_; }
    engine::Vector2 Beloved() const { return beloved_; }
    const HeroTuning& Tuning() const { return tuning_; }
    Bodies Boxes() const;

    // One physics step of the hero from state, with input; state becomes the state after it.
    // A step that ends on a trap and on the beloved at once counts as a death.
    StepOutcome Step(HeroState& state, StepInput input);

    // Whether a cell (column, row from the bottom) holds ground or a trap.
    bool Blocked(int column, int row) const;
    bool Ground(int column, int row) const;

    // Whether the hero's contact box, grown by margin on every side, meets a trap.
    bool NearTrap(const HeroState& state, float margin) const;

  private:
    LevelTiles tiles_ = LevelTiles::Plain();  // the markers are found by identity
    std::unique_ptr<engine::HeadlessDriver> driver_;
    Player* player_ = nullptr;
    engine::BoxCollider* contact_ = nullptr;
    engine::BoxCollider* belovedBox_ = nullptr;
    engine::TileGridCollider* ground_ = nullptr;
    engine::TileGridCollider* traps_ = nullptr;
    HeroTuning tuning_;
    HeroState spawn_;
    engine::Vector2 beloved_{0, 0};
};

}  // namespace glimmer::solver
