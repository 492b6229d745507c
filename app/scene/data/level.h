// The level's objects as a level editor would hold them: layers, drawing order, the hero, the
// beloved and the lights of past lives.
#pragma once

#include "app/scene/data/layers.h"
#include "engine/base/base.h"

namespace glimmer::scene_data {

// Drawing order: the level's tiles draw at 0, the far wall behind everything.
inline constexpr int kOrderFarWall = -100;
inline constexpr int kOrderBeloved = 5;
inline constexpr int kOrderHero = 10;
// Over the water's bodies (2), which would hide the spikes' feet.
inline constexpr int kOrderTrapGlint = 3;

namespace trap {
// The spikes' rim and points as the night lights them: faint, cold, but brighter than any
// stone, so that what kills reads first.
inline constexpr engine::Color kGlintColor{0.85f, 0.88f, 1.0f, 0.7f};
}  // namespace trap

namespace hero {
// The box that meets ground and walls; its contact box is 0.1 smaller on every side.
inline constexpr engine::Vector2 kBox{0.6f, 0.8f};
// Below his position by the gap between the box and a cell: standing at a cell's centre (his
// spawn point) the box rests on the cell's floor, so he does not drop in at every spawn.
inline constexpr engine::Vector2 kBoxOffset{0, -0.1f};
// How he runs and jumps: hero/hero_tuning.h.
inline constexpr engine::Color kLight{1.0f, 0.78f, 0.52f, 1};
inline constexpr float kLightIntensity = 1.25f;
}  // namespace hero

namespace beloved {
inline constexpr engine::Vector2 kBox{0.6f, 0.9f};
inline constexpr engine::Color kLight{1.0f, 0.82f, 0.9f, 1};
inline constexpr float kLightIntensity = 1.1f;
inline constexpr float kLightInnerRadius = 0.3f;
}  // namespace beloved

namespace memory {
inline constexpr float kLightIntensity = 0.8f;
inline constexpr float kLightInnerRadius = 0.1f;
}  // namespace memory

}  // namespace glimmer::scene_data
