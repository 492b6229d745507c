// Runs the game with parsed options: headless or in a window, until it quits.
#pragma once

#include "app/command_line.h"

namespace glimmer {

// The process exit code.
int RunGame(const Options& options);

}  // namespace glimmer
