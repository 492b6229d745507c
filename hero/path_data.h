// One life of the hero as a compact path: the per-step displacement, stored only when it
// changes, with the physics step at which it began. Recorded by the hero, replayed by the
// memory lights.
#pragma once

#include <vector>

#include "engine/base/base.h"

namespace glimmer {

class PathData {
  public:
    static constexpr int kCapacity = 1024;

    std::vector<engine::Vector2> speed_add;
    std::vector<int> timestamp;
    int pointer = 0;

    PathData();

    void Init();
    void Clear();
    // At step timer the displacement was pos (x and y are used).
    void TryAddSpeed(int timer, engine::Vector3 pos);
    // The displacement to apply at play-back step i; takes at most one entry per call.
    engine::Vector2 GetSpeedByTime(int i);
    bool Finished() const { return pointer >= static_cast<int>(timestamp.size()); }
};

}  // namespace glimmer
