// The text maps' pieces as a level editor would hold them: what each template is made of.
#pragma once

#include "engine/base/base.h"

namespace glimmer::scene_data::map {

// "Box": one cell of stone, scaled by the map into ledges and walls.
inline constexpr engine::Vector2 kBoxSize{1, 1};
// "Spike": spikes on the floor of a cell; the trigger covers their lower half.
inline constexpr engine::Vector2 kSpikeSize{0.8f, 0.45f};
inline constexpr engine::Vector2 kSpikeOffset{0, -0.275f};
// "Lamp": a dim cold light hung in the room, so the stone shows where the hero has not been.
inline constexpr engine::Color kLampColor{0.55f, 0.65f, 0.85f, 1};
inline constexpr float kLampIntensity = 0.7f;
inline constexpr float kLampInnerRadius = 0.5f;
inline constexpr float kLampOuterRadius = 5.5f;

}  // namespace glimmer::scene_data::map
