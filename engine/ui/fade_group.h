// Fades a UI subtree: every element under it is drawn with its alpha multiplied by the
// alpha of each enabled fade group above it, its own object's included.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class FadeGroup : public Behaviour {
  public:
    float alpha() const { return alpha_; }
    // Kept within 0..1.
    void set_alpha(float alpha);

    // The product of the enabled fade groups on this object and its ancestors.
    static float AlphaAt(const GameObject& object);
    // The factor this object's own groups contribute.
    static float OwnAlpha(const GameObject& object);

  private:
    float alpha_ = 1;
};

}  // namespace engine::ui
