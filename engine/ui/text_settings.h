// How a UI text is set (size, line spacing, alignment in its rect, colour, markup) and the
// glyph quads it is laid out as: four vertices per drawn glyph (top-left, top-right,
// bottom-right, bottom-left) in layout order, in canvas units from the rect's top-left corner.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/vector.h"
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

}  // namespace engine::ui
