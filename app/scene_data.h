// Every value of the game scene in one place: what a level editor would hold.
#pragma once

#include "engine/base/color.h"

namespace glimmer::scene_data {

inline constexpr const char* kWindowTitle = "微光";
// The room is 32 x 18 tile cells, one world unit each.
inline constexpr float kRoomAspect = 32.0f / 18.0f;
// The unlit room: almost black, a touch of night blue.
inline constexpr engine::Color kRoomColor{0.035f, 0.04f, 0.06f, 1.0f};
inline constexpr engine::Color kLetterboxColor{0, 0, 0, 1};
// The music loop of rain and piano; its source plays on its own from the start.
inline constexpr const char* kMusicClip = "bgm";

}  // namespace glimmer::scene_data
