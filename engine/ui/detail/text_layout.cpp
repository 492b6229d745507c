#include "engine/ui/detail/text_layout.h"

#include "engine/base/utf8.h"
#include "engine/ui/detail/color_markup.h"
#include "engine/ui/detail/font_library.h"

namespace engine::ui {
namespace {

struct PlacedGlyph {
    const GlyphInfo* glyph;
    Rgba8 color;
    float penX;
};

struct Line {
    std::vector<PlacedGlyph> glyphs;
    float width = 0;  // up to the end of its last drawn glyph's advance
};

int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

// Characters that may not begin a line (closing marks) and that may not end one (opening
// marks), in Chinese and Latin text alike.
bool IsClosingMark(char32_t c) {
    switch (c) {
        case U',':
        case U'.':
        case U'!':
        case U'?':
        case U';':
        case U':':
        case U')':
        case U']':
        case U'}':
        case U'%':
        case U'\'':
        case U'"':
        case U'，':
        case U'。':
        case U'！':
        case U'？':
        case U'；':
        case U'：':
        case U'、':
        case U'）':
        case U'】':
        case U'》':
        case U'〉':
        case U'」':
        case U'』':
        case U'〕':
        case U'”':
        case U'’':
        case U'…':
        case U'—':
        case U'～':
        case U'·':
            return true;
        default:
            return false;
    }
}

bool IsOpeningMark(char32_t c) {
    switch (c) {
        case U'(':
        case U'[':
        case U'{':
        case U'（':
        case U'【':
        case U'《':
        case U'〈':
        case U'「':
        case U'『':
        case U'〔':
        case U'“':
        case U'‘':
            return true;
        default:
            return false;
    }
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Whether a line may break between two characters: after spaces; between characters of a
// script without spaces, and between such a character and a word beside it; never inside a
// word, before a closing mark or after an opening one.
bool MayBreakBetween(char32_t before, char32_t after) {
    if (IsSpace(after)) return false;
    if (IsSpace(before)) return true;
    if (IsClosingMark(after) || IsOpeningMark(before)) return false;
    return engine::IsCjkCharacter(before) || engine::IsCjkCharacter(after);
}

struct LineBreaker {
    std::vector<Line> lines{1};
    float pen = 0;
    // Where the current line may break last: the first glyph the next line would take, and
    // the pen there; a pen of 0 is no place to break.
    size_t breakGlyph = 0;
    float breakPen = 0;

    void NewLine() {
        lines.emplace_back();
        pen = 0;
        breakPen = 0;
    }

    // Moves what follows the last break of the line to a new line, dropping the spaces before
    // it.
    void BreakAtLast() {
        std::vector<PlacedGlyph> moved(lines.back().glyphs.begin() + breakGlyph,
                                       lines.back().glyphs.end());
        Line& kept = lines.back();
        kept.glyphs.resize(breakGlyph);
        kept.width = 0;
        for (const PlacedGlyph& g : kept.glyphs) kept.width = g.penX + g.glyph->advance;
        const float shift = breakPen;
        const float carried = pen - shift;
        NewLine();
        for (PlacedGlyph& g : moved) {
            g.penX -= shift;
            lines.back().glyphs.push_back(g);
            lines.back().width = g.penX + g.glyph->advance;
        }
        pen = carried;
    }
};

// Lines end at each line feed, and wherever a line would run past maxWidth, at the last place
// it may break; a word longer than the whole width stays whole.
std::vector<Line> BreakLines(const std::vector<StyledChar>& chars, int size, float maxWidth,
                             GlyphSource& glyphs) {
    LineBreaker b;
    char32_t previous = U'\n';
    for (const StyledChar& c : chars) {
        if (c.codepoint == '\n') {
            b.NewLine();
            previous = c.codepoint;
            continue;
        }
        if (c.codepoint == '\r') continue;
        const GlyphInfo* glyph = glyphs.Glyph(c.codepoint, size);
        if (!glyph) continue;
        if (previous != U'\n' && MayBreakBetween(previous, c.codepoint)) {
            b.breakGlyph = b.lines.back().glyphs.size();
            b.breakPen = b.pen;
        }
        previous = c.codepoint;
        if (glyph->hasInk && !DrawsNothing(c.codepoint)) {
            if (b.pen + glyph->advance > maxWidth && b.breakPen > 0) b.BreakAtLast();
            b.lines.back().glyphs.push_back({glyph, c.color, b.pen});
            b.lines.back().width = b.pen + glyph->advance;
        }
        b.pen += glyph->advance;
    }
    return b.lines;
}

}  // namespace

bool LayOutText(std::string_view text, const TextSettings& settings, GlyphSource& glyphs,
                TextLayout& out) {
    out = {};
    LineMetrics metrics;
    if (!glyphs.Metrics(settings.fontSize, metrics)) return false;
    std::vector<StyledChar> chars =
        ParseColorMarkup(text, Rgba8::From(settings.color), settings.richText);
    std::vector<Line> lines = BreakLines(chars, settings.fontSize, settings.size.x, glyphs);
    out.lineCount = static_cast<int>(lines.size());
    out.atlasGeneration = glyphs.atlasGeneration();

    const float step = metrics.lineSkip * settings.lineSpacing;
    const float blockHeight = metrics.height + step * static_cast<float>(lines.size() - 1);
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
