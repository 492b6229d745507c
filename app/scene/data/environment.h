// The environment's values as a level editor would hold them: the water's look and wave, the
// waterfalls, the splashes and the rain.
#pragma once

#include "app/scene/data/layers.h"
#include "engine/base/base.h"

namespace glimmer::scene_data {

// Drawing order: the water's bodies set their own (2), the falls theirs (20).
inline constexpr int kOrderSplash = 6;
inline constexpr int kOrderRain = 7;

namespace water {
// Wave speed and damping: at 0.02 s a step the scheme's s = spreadSp * dt / 0.05 is 0.7,
// inside the stable range (s <= 1); a ripple spreads over a cell in about 0.3 s, so drops
// leave soft rings rather than spikes, and dies out within a couple of seconds.
inline constexpr float kSpreadSpeed = 1.75f;
inline constexpr float kDamping = 2.5f;
inline constexpr float kHeight = 0.3f;
// A thin bright sheet on top fading to nothing at its foot; drawn at full colour, as the
// wet surface catches what little light the night has.
inline constexpr engine::Color kUpColor{0.58f, 0.74f, 0.92f, 0.75f};
inline constexpr engine::Color kDownColor{0.08f, 0.14f, 0.26f, 0.0f};
}  // namespace water

namespace waterfall {
// A thin thread of water rather than a wall: narrow and see-through, whole only where it leaves
// the ledge, then broken into streaks that slide down at the fall's speed and fade as it falls,
// so that a shelf's falls never read as the sides of a pillar.
inline constexpr float kWidth = 0.18f;
// Enough rows that the tallest fall (17 units) still has five to each streak and gap; each
// row is four triangles, and their set-up is most of a fall's cost.
inline constexpr int kRows = 64;
inline constexpr engine::Color kColor{0.6f, 0.76f, 0.97f, 0.6f};
inline constexpr float kBandSpeed = 2.6f;     // world units per second
inline constexpr float kBandsPerUnit = 0.7f;  // streak-and-gap pairs along one unit of the fall
// Of each streak-and-gap pair, how much is gap (soft-edged), from 0 (none) towards 1.
inline constexpr float kGap = 0.4f;
// Below the lip it fades over this many units to kFootAlpha of its colour.
inline constexpr float kFadeLength = 3.5f;
inline constexpr float kFootAlpha = 0.35f;
// Whole, without gaps, this far below the lip.
inline constexpr float kLipLength = 0.35f;
inline constexpr float kSwayAmplitude = 0.012f;
}  // namespace waterfall

namespace splash {
inline constexpr int kBurst = 6;
inline constexpr float kLifetimeMin = 0.25f;
inline constexpr float kLifetimeMax = 0.45f;
inline constexpr float kSpeedMin = 0.6f;
inline constexpr float kSpeedMax = 1.5f;
inline constexpr float kSpread = 110;
inline constexpr float kGravity = 6;
inline constexpr float kSizeMin = 0.05f;
inline constexpr float kSizeMax = 0.1f;
inline constexpr engine::Color kColor{0.8f, 0.9f, 1.0f, 0.9f};
}  // namespace splash

namespace rain {
inline constexpr float kDropsPerSecond = 100;
inline constexpr float kSpeedMin = 5;
inline constexpr float kSpeedMax = 9;
// The drop's sprite is drawn at this scale before its speed's (speed / 10 + 0.6).
inline constexpr float kDropScale = 0.8f;
inline constexpr engine::Color kColor{0.8f, 0.88f, 1.0f, 1.0f};
// The drop's collider: its bright head at the bottom of the streak.
inline constexpr engine::Vector2 kBox{0.04f, 0.1f};
}  // namespace rain

}  // namespace glimmer::scene_data
