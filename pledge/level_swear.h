// Level_Swear: the interlude's driver. Shows the pledge on level_swear, sends emotions from
// a pool at the level's rhythm, and clears everything away when the interlude ends.
#pragma once

#include <memory>
#include <vector>

#include "core/generic_pool.h"
#include "core/signals.h"
#include "engine/loop/loop.h"
#include "engine/scene/scene.h"

namespace glimmer {

class Level_Swear_Pledge;

class Level_Swear : public engine::Behaviour {
  public:
    using Pool = GenericPool<engine::GameObject*>;
    static constexpr int kPoolSize = 128;
    // Where pooled emotions wait, far outside the room.
    static constexpr engine::Vector3 kParked{100, 0, 0};

    // Seconds between two spawns at a level.
    static float CreatSpeedFor(int levelIndex);

    Level_Swear_Pledge* swear = nullptr;
    // One emotion, carrying a Level_Swear_Emotion.
    const engine::GameObject* emotionTemplate = nullptr;
    float creatSpeed = 0.5f;
    engine::RoutineHandle creatCor;
    std::unique_ptr<Pool> emosPool;
    std::vector<engine::GameObject*> allEmos;

    void ShowSwearLevel();
    void EndSwearLevel();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine CreatEmos();
    engine::GameObject* CreatEmo();
    static void Emo_EnPool(engine::GameObject* const& item);
    static void Emo_DePool(engine::GameObject* const& item);

    Connections connections_;
};

}  // namespace glimmer
