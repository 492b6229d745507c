// PledgeMask: shows of the bar only what lies under the mask. The renderer has no sprite
// masks, so the bar's sprite is cut each frame to the mask's width, in the pledge's frame.
#pragma once

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"

namespace glimmer {

class PledgeMask : public engine::Behaviour {
  public:
    // The mask's object, a sibling of the bar; its x scale times maskWidth is the width shown.
    engine::GameObject* mask = nullptr;
    float maskWidth = 1;
    // When set, the pledge's trigger box is kept as wide as the bar shown (never narrower
    // than minHitWidth), so an emotion that strikes the bar anywhere meets it.
    engine::BoxCollider* hitBox = nullptr;
    float minHitWidth = 0;

    // Cuts the bar now (also done after every frame).
    void Apply();

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    engine::SpriteRenderer* bar = nullptr;
    engine::Sprite fullSprite;
};

}  // namespace glimmer
