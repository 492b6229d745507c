// One finger on the screen as the game sees it during a frame.
#pragma once

#include "engine/base/vector.h"

namespace engine {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    // Small and stable while the finger is down: the lowest number no other touch holds.
    int fingerId = 0;
    // Screen pixels, origin bottom-left, y up.
    Vector2 position;
    // Where the finger touched down.
    Vector2 rawPosition;
    // Movement since the last frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    // 1 for a fresh touch, 2 and more for quick repeated taps at about the same place.
    int tapCount = 1;
};

}  // namespace engine
