// glimmer --bake-mesh TEX1 TEX2: runs the mesh baker on two PNG textures, headless.
#pragma once

#include <string>
#include <vector>

namespace glimmer {

// The process exit code: 2 when a texture is missing or cannot be read, 1 when the picture
// cannot be written.
int RunBakeMesh(const std::vector<std::string>& textures);

}  // namespace glimmer
