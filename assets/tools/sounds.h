// The game's sounds, each made from a fixed seed: the four effects and the music loop.
#pragma once

#include "sound_kit.h"

namespace sounds {

Sound MakeWalk();       // soft wet footsteps, two steps, loops seamlessly
Sound MakeJumpStart();  // "jumps": a short soft lift
Sound MakeJumpEnd();    // "jumpe": a soft landing
Sound MakeClock();      // one clock chime
Sound MakeMusic();      // rain and a few sparse piano notes, loops seamlessly

}  // namespace sounds
