// The keyboard's and pads' state as the game reads it: move, vertical, jump, hold and click.
#pragma once

namespace engine {

struct ControlValues {
    float horizontal = 0;  // -1..1, right positive
    float vertical = 0;    // -1..1, up positive
    bool jump = false;     // held
    bool hold = false;     // held: the jump's keys without the ones that also steer up
    bool click = false;    // pressed this frame
};

}  // namespace engine
