// The kinds of emotion that fly at the pledge, one row each: the glyph and colour the art tool
// draws as the sprite "emotion.N", and how the Nth kind flies and what it costs the pledge in
// the interlude. A new kind is a new row here.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/base/base.h"

namespace glimmer {

// What a kind adds to the five points of progress every contact takes.
enum class EmotionPenalty {
    knock,         // pushes the pledge away from where it struck, over a second
    slowMovement,  // halves the pledge's movement speed, back to full over a second
    slowFilling,   // halves its filling speed, likewise
    deepLoss,      // takes half the level's base number and one more point of progress
};

struct EmotionKind {
    const char* name;     // for whoever reads the table
    const char* glyph;    // one Chinese character, UTF-8
    engine::Color color;  // its glow
    // Speed added per level index / 100, beyond what every kind gains with the level.
    float extraSpeedPerLevel;
    EmotionPenalty penalty;
};

inline constexpr std::array<EmotionKind, 4> kEmotionKinds{{
    {"anger", "怒", {1.0f, 0.36f, 0.24f}, 1, EmotionPenalty::knock},
    {"fear", "惧", {0.72f, 0.48f, 1.0f}, 0, EmotionPenalty::slowMovement},
    {"doubt", "疑", {0.78f, 0.92f, 0.38f}, 0, EmotionPenalty::slowFilling},
    {"sorrow", "悲", {0.42f, 0.68f, 1.0f}, 0, EmotionPenalty::deepLoss},
}};

// The row of a kind; null past the table (such a kind flies at the common speed and adds no
// penalty).
inline constexpr const EmotionKind* EmotionKindAt(int kind) {
    return kind >= 0 && static_cast<size_t>(kind) < kEmotionKinds.size()
               ? &kEmotionKinds[static_cast<size_t>(kind)]
               : nullptr;
}

// The sprite of a kind, as the art tool names it and the interlude finds it.
inline std::string EmotionSpriteName(size_t kind) {
    return "emotion." + std::to_string(kind);
}

// Every kind's glyph, in order: what the art tool needs of the font.
inline std::string EmotionGlyphs() {
    std::string glyphs;
    for (const EmotionKind& kind : kEmotionKinds) glyphs += kind.glyph;
    return glyphs;
}

}  // namespace glimmer
