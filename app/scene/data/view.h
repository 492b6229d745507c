// How the game's picture looks: the window, the room's framing and the colours around it.
#pragma once

#include "engine/base/base.h"
#include "level/game_config.h"

namespace glimmer::scene_data {

inline constexpr const char* kWindowTitle = "微光";
// The camera frames the whole room, nothing more.
inline constexpr engine::Vector2 kFramedSize{GameConfig::mapWidth, GameConfig::mapHeight};
inline constexpr engine::Color kLetterboxColor{0, 0, 0, 1};
// The back of the room where nothing is drawn, before the light map darkens it.
inline constexpr engine::Color kRoomColor{0.2f, 0.21f, 0.27f, 1.0f};
// The night where no light reaches: the world is multiplied by this.
inline constexpr engine::Color kAmbientLight{0.17f, 0.18f, 0.26f, 1.0f};

}  // namespace glimmer::scene_data
