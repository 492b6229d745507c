// The notices that tell the player what the game cannot do (a level that cannot be loaded, a
// save that cannot keep the progress): one look, each on a canvas above the rest of the UI.
#pragma once

#include "engine/base/base.h"

namespace glimmer::scene_data::notice {

inline constexpr int kCanvasOrder = 100;
inline constexpr engine::Color kColor{1.0f, 0.9f, 0.75f, 1.0f};

// The level notice: in the middle of the hidden room, until a level loads.
inline constexpr int kLevelSize = 56;

// The save notice: a quiet line above everything that takes a tap (the menu's title begins at
// 150, the play screen's corner buttons end 276 from either side), shown for a while and faded.
inline constexpr int kSaveSize = 38;
inline constexpr engine::Vector2 kSaveTop{0, 22};
inline constexpr engine::Vector2 kSaveBox{1300, 118};
inline constexpr float kSaveHoldSeconds = 8.0f;
inline constexpr float kSaveFadeSeconds = 2.0f;

}  // namespace glimmer::scene_data::notice
