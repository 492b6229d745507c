// Level_Swear_Emotion: one emotion of the interlude, a tilted character that flies in from
// beyond the room's edge along a straight line through where the pledge stood at launch.
#pragma once

#include <vector>

#include "core/generic_pool.h"
#include "engine/base/base.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"

namespace glimmer {

class Level_Swear_Pledge;

class Level_Swear_Emotion : public engine::Behaviour {
  public:
    using Pool = GenericPool<engine::GameObject*>;

    // Half the launch rectangle, just outside the room.
    static constexpr float rectW = 17;
    static constexpr float rectH = 10;

    // Where and how one launch goes for a draw b in -30..89 and an aim point.
    struct Launch {
        float tilt = 0;            // degrees about z, within -30..30
        engine::Vector2 heading;   // unit; the emotion flies against it
        engine::Vector2 position;  // on the launch rectangle
    };
    static Launch LaunchFor(int b, engine::Vector2 aim);
    // Units per second at a level for a kind (its row of kEmotionKinds).
    static float SpeedFor(float speedAcce, int levelIndex, int kind);

    engine::SpriteRenderer* sprr = nullptr;
    std::vector<engine::Sprite> sprites;  // one per kind
    float speedAcce = 0;
    Level_Swear_Pledge* pledge = nullptr;
    Pool* belongPool = nullptr;
    int selfIndex = 0;
    engine::Vector3 dir;
    float moveSpeed = 1;

    void Init(Level_Swear_Pledge* pledge, Pool* belongPool);
    void BackPool();
    // The sprite broken into large shards under one new object (not used by the interlude).
    engine::GameObject& Splite();

  protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void Init();
};

}  // namespace glimmer
