// The pledge interlude's objects as a level editor would hold them: drawing order,
// the emotion template and the pledge's bar, mask and glow.
#pragma once

#include "app/scene/data/layers.h"
#include "engine/base/base.h"

namespace glimmer::scene_data::interlude {

// Drawing order: above the (hidden) level; the shards take their sprite's order.
inline constexpr int kOrderPledge = 20;
inline constexpr int kOrderEmotion = 22;

// Emotions: one sprite per kind of pledge/emotion_kinds.h.
// Speed gained per level index / 100: at level 100 an emotion crosses at 3 units/s.
inline constexpr float kSpeedAcce = 2;
// The glyph's body within its 1.6-unit glow.
inline constexpr engine::Vector2 kEmotionBox{1.0f, 1.0f};

// The pledge: a 5.4-unit bar revealed by a mask one unit wide at scale 1.
// The pledge's trigger box at its narrowest; it widens with the bar shown.
inline constexpr engine::Vector2 kPledgeBox{1.0f, 0.5f};
inline constexpr float kMaskWidth = 1;
// The unfilled bar shows faintly behind the filled part.
inline constexpr engine::Color kTrackColor{1, 1, 1, 0.16f};
inline constexpr engine::Color kPledgeLight{1.0f, 0.86f, 0.62f, 1};
inline constexpr float kPledgeLightIntensity = 0.6f;
inline constexpr float kPledgeLightOuterRadius = 3.5f;

// Hurt marks: off in the game (the interlude places none); --dev turns them on. Each strike
// leaves a small copy of the emotion's glyph circling the bar, behind its track on the way
// down and over the bar on the way up.
inline constexpr bool kHurtMarks = false;
inline constexpr float kHurtMarkSpeed = 1.3f;
inline constexpr float kHurtMarkSpriteScale = 2.5f;
inline constexpr int kOrderHurtBack = kOrderPledge - 2;
inline constexpr int kOrderHurtFront = kOrderPledge + 1;

}  // namespace glimmer::scene_data::interlude
