/*
 * Turns text into glyph quads in two passes. BreakLines walks the styled characters with a pen and
 * records lines and their widths; LayOutText then aligns the block and each line in the rect and
 * writes the corners. The widths must be finished first, as a centred or right-aligned line cannot
 * be placed before its end is known. Lines break at newline characters only, with no wrapping or
 * clipping at the rect's edge.
 */
#include "engine/ui/detail/text_layout.h"

#include "engine/ui/detail/color_markup.h"
#include "engine/ui/detail/font_library.h"

namespace engine::ui {
namespace {

// penX counts from the line's own left edge, before alignment. The glyph is borrowed from the
// source and must stay valid until its quad is written.
struct PlacedGlyph {
    const GlyphInfo* glyph;
    Rgba8 color;
    float penX;
};

struct Line {
    std::vector<PlacedGlyph> glyphs;
    float width = 0;  // up to the end of its last drawn glyph's advance
};

// Column and Row rely on TextAnchor being declared row by row: MiddleRight is 5, so column 5 % 3 =
// 2 and row 5 / 3 = 1.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

std::vector<Line> BreakLines(const std::vector<StyledChar>& chars, int size, GlyphSource& glyphs) {
    // Starting with one line means empty text still counts as a line, and lines.size() - 1 below
    // cannot wrap around.
    std::vector<Line> lines(1);
    float pen = 0;
    for (const StyledChar& c : chars) {
        if (c.codepoint == '\n') {
            lines.emplace_back();
            pen = 0;
            continue;
        }
        if (c.codepoint == '\r') continue;
        const GlyphInfo* glyph = glyphs.Glyph(c.codepoint, size);
        if (!glyph) continue;
        if (glyph->hasInk && !DrawsNothing(c.codepoint)) {
            lines.back().glyphs.push_back({glyph, c.color, pen});
            // Spaces move the pen but not the width, so trailing ones do not shift centred or
            // right-aligned text.
            lines.back().width = pen + glyph->advance;
        }
        pen += glyph->advance;
    }
    return lines;
}

}  // namespace

bool LayOutText(std::string_view text, const TextSettings& settings, GlyphSource& glyphs,
                TextLayout& out) {
    out = {};
    LineMetrics metrics;
    if (!glyphs.Metrics(settings.fontSize, metrics)) return false;
    std::vector<StyledChar> chars =
        ParseColorMarkup(text, Rgba8::From(settings.color), settings.richText);
    std::vector<Line> lines = BreakLines(chars, settings.fontSize, glyphs);
    out.lineCount = static_cast<int>(lines.size());
    // Read after BreakLines, since fetching glyphs can grow the atlas and make an earlier
    // generation or size stale.
    out.atlasGeneration = glyphs.atlasGeneration();

    const float step = metrics.lineSkip * settings.lineSpacing;
    const float blockHeight = metrics.height + step * static_cast<float>(lines.size() - 1);
    // Negative when the text is taller than the rect: middle alignment then overflows equally at
    // both ends, lower alignment past the top.
    const float free = settings.size.y - blockHeight;
    const float blockTop = Row(settings.alignment) == 0   ? 0
                           : Row(settings.alignment) == 1 ? free * 0.5f
                                                          : free;
    const float atlasW = static_cast<float>(glyphs.atlasWidth());
    const float atlasH = static_cast<float>(glyphs.atlasHeight());

    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const float slack = settings.size.x - line.width;
        const int column = Column(settings.alignment);
        const float lineLeft = column == 0 ? 0 : column == 1 ? slack * 0.5f : slack;
        const float lineTop = blockTop + step * static_cast<float>(i);
        for (const PlacedGlyph& placed : line.glyphs) {
            const GlyphInfo& g = *placed.glyph;
            float x0 = lineLeft + placed.penX + g.left;
            float y0 = lineTop + g.top;
            float x1 = x0 + g.width;
            float y1 = y0 + g.height;
            float u0 = static_cast<float>(g.region.x) / atlasW;
            float v0 = static_cast<float>(g.region.y) / atlasH;
            float u1 = static_cast<float>(g.region.x + g.region.width) / atlasW;
            float v1 = static_cast<float>(g.region.y + g.region.height) / atlasH;
            auto corner = [&](float x, float y, float u, float v) {
                UIVertex vertex;
                vertex.position = {x, y, 0};
                vertex.color = placed.color;
                vertex.uv0 = {u, v, 0, 0};
                out.vertices.push_back(vertex);
            };
            corner(x0, y0, u0, v0);
            corner(x1, y0, u1, v0);
            corner(x1, y1, u1, v1);
            corner(x0, y1, u0, v1);
        }
    }
    return true;
}

}  // namespace engine::ui
