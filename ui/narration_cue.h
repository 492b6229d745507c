// NarrationCue: the small mark under a narration that has been shown whole, breathing slowly
// so the player knows a tap (or Enter) goes on.
#pragma once

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace glimmer {

class NarrationCue : public engine::Behaviour {
  public:
    static constexpr float kPeriod = 1.4f;  // seconds from bright to dim and back
    static constexpr float kDimmest = 0.25f;

    // Scene data: the mark's fade group.
    engine::Ref<engine::ui::FadeGroup> fade;

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    double shownAt_ = 0;
};

}  // namespace glimmer
