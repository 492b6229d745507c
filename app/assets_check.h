// What the game cannot start without, checked before a window or a scene is made.
#pragma once

#include <string>

namespace glimmer {

// Empty when the assets folder in use holds everything the game needs, whole; otherwise one
// line that names the folder (or where it was looked for) and what is missing, or the file
// that is damaged and what is wrong with it.
std::string AssetsProblem();

}  // namespace glimmer
