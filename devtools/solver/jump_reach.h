// How high the hero's jump carries him, worked out from his tuning by the controller's own jump
// rule: the solver's guide lets him rise only where a jump from below can take him.
#pragma once

#include "hero/hero_tuning.h"

namespace glimmer::solver {

// Height gained from standing to the top of a jump, in units, with the jump input held to the
// end or let go at once; stepSeconds is the physics step. Infinite when nothing pulls him down.
float JumpRise(const HeroTuning& tuning, bool held, float stepSeconds);

// Cells a held jump clears: how many rows above his own floor the highest ledge he can land on
// may lie. Never more than the room is high.
int JumpReachCells(const HeroTuning& tuning, float stepSeconds);

}  // namespace glimmer::solver
