// What the scene plays.
#pragma once

namespace glimmer::scene_data {

// The music loop of rain and piano; its source plays on its own from the start.
inline constexpr const char* kMusicClip = "bgm";

}  // namespace glimmer::scene_data
