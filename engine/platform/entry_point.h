// Included by the one file that defines main(). Where the platform must own the program's
// entry (phones, Windows), SDL's header renames main() to SDL_main() and its own main library
// calls it; on Linux it changes nothing.
#pragma once

#include <SDL_main.h>
