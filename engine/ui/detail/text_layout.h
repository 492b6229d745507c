// Lays out a UI text as glyph quads: four vertices per drawn glyph (top-left, top-right,
// bottom-right, bottom-left) in layout order, in canvas units from the rect's top-left corner.
// Markup, whitespace and line breaks advance or break the line and draw nothing.
#pragma once

#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/vector.h"
#include "engine/ui/detail/glyph_source.h"
#include "engine/ui/ui_vertex.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextSettings {
    int fontSize = 40;
    // 1 is the font's own line distance.
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // The rect the text is aligned in.
    Vector2 size{400, 100};
    Color color = Color::White();
    bool richText = true;
};

struct TextLayout {
    std::vector<UIVertex> vertices;  // four per glyph quad
    int lineCount = 0;
    uint64_t atlasGeneration = 0;  // of the atlas the texture coordinates belong to

    int glyphCount() const { return static_cast<int>(vertices.size() / 4); }
};

// False (with an empty layout) when the font cannot be had.
bool LayOutText(std::string_view text, const TextSettings& settings, GlyphSource& glyphs,
                TextLayout& out);

}  // namespace engine::ui
