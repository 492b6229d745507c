// How the game's picture looks: the room's framing and the colours around it.
#pragma once

#include <array>

#include "core/game_config.h"
#include "engine/base/base.h"
#include "level/chapter_light.h"
#include "level/story.h"

namespace glimmer::scene_data {

// The camera frames the whole room, nothing more.
inline constexpr engine::Vector2 kFramedSize{GameConfig::mapWidth, GameConfig::mapHeight};
inline constexpr engine::Color kLetterboxColor{0, 0, 0, 1};
// The back of the room where nothing is drawn, before the light map darkens it.
inline constexpr engine::Color kRoomColor{0.2f, 0.21f, 0.27f, 1.0f};
// The night where no light reaches: the world is multiplied by this.
inline constexpr engine::Color kAmbientLight{0.17f, 0.18f, 0.26f, 1.0f};

// The story's chapters, each closed by a narration level, and the night of their rooms: always
// a dark rainy night, its hue moving with the story (the first is kAmbientLight). One night for
// each chapter between two narrations, in order.
inline constexpr std::array<engine::Color, kNarrationLevels.size() - 1> kChapterNights{{
    kAmbientLight,                // the first nights, cold and blue
    {0.14f, 0.20f, 0.22f, 1.0f},  // green, mossy dark
    {0.20f, 0.16f, 0.27f, 1.0f},  // violet
    {0.13f, 0.14f, 0.25f, 1.0f},  // deep indigo
    {0.22f, 0.17f, 0.18f, 1.0f},  // a warm, dim dusk
    {0.16f, 0.19f, 0.18f, 1.0f},  // grey-green storm
    {0.21f, 0.14f, 0.20f, 1.0f},  // wine
    {0.11f, 0.12f, 0.19f, 1.0f},  // the darkest hours
    {0.18f, 0.21f, 0.30f, 1.0f},  // before dawn
    {0.25f, 0.20f, 0.25f, 1.0f},  // first light through the rain
}};
inline constexpr auto kChapters = ChaptersBetween(kNarrationLevels, kChapterNights);

}  // namespace glimmer::scene_data
