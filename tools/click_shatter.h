// ClickShatter: a development demo. Clicking or touching a sprite breaks it with the game's
// own shattering; the shards fly apart and fade, and then the sprite shows again.
#pragma once

#include <vector>

#include "engine/base/base.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"

namespace glimmer {

class ClickShatter : public engine::Behaviour {
  public:
    static constexpr float kFlightSeconds = 1.2f;
    // Shards leave the sprite's centre at this speed and more, in units per second.
    static constexpr float kBurstSpeed = 2;
    static constexpr float kGravity = 6;

    // What the game's view frames, so that a touch's pixel finds its place in the room.
    engine::Camera camera;

    // The topmost drawn sprite under a world point (the highest order, the later one on a
    // tie), or null; sprites being shattered are passed over.
    engine::SpriteRenderer* SpriteAt(engine::Vector2 world) const;
    // Breaks the sprite: it hides while its shards fly, and shows again after.
    void Shatter(engine::SpriteRenderer& sprr);

  protected:
    void Update() override;

  private:
    engine::Routine Fly(engine::Ref<engine::GameObject> group,
                        engine::Ref<engine::SpriteRenderer> sprr, engine::Vector2 centre);

    std::vector<engine::Ref<engine::SpriteRenderer>> shattering_;
};

}  // namespace glimmer
