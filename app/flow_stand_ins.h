// Stand-ins for the parts of the flow the menus and the pledge interlude will own: starting
// a level at launch, and an interlude that ends as soon as it begins.
#pragma once

#include "engine/scene/scene.h"

namespace glimmer {

// Starts the saved level (or the one given) on its first frame, as the start menu would.
class LevelLauncher : public engine::Behaviour {
  public:
    int level = 0;  // 0: the saved level, or the first on a new game

  protected:
    void Start() override;
};

// Ends each interlude in the frame after it begins.
class InterludeStandIn : public engine::Behaviour {
  public:
    void OnSwear();

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace glimmer
