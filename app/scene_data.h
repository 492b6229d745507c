// Every value of the game scene in one place: what a level editor would hold.
#pragma once

#include "engine/base/color.h"

namespace glimmer::scene_data {

inline constexpr const char* kWindowTitle = "微光";
// The back of the room where nothing is drawn, before the light map darkens it.
inline constexpr engine::Color kRoomColor{0.2f, 0.21f, 0.27f, 1.0f};
inline constexpr engine::Color kLetterboxColor{0, 0, 0, 1};
// The night where no light reaches: the world is multiplied by this.
inline constexpr engine::Color kAmbientLight{0.07f, 0.08f, 0.12f, 1.0f};

}  // namespace glimmer::scene_data
