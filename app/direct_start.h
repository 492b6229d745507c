// DirectStart: the first level starts at once, as if its interlude were skipped (for
// development and the kept solutions: `glimmer --level N`). Later levels keep theirs.
#pragma once

#include "engine/scene/scene.h"

namespace glimmer {

class DirectStart : public engine::Behaviour {
  public:
    void OnSwear();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    bool registered_ = false;
    void Forget();
};

}  // namespace glimmer
