// A stand-in for the part of the flow the start menu will own: starting a level at launch.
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

}  // namespace glimmer
