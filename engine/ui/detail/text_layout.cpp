#include "engine/ui/detail/text_layout.h"

#include "engine/base/utf8.h"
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

// The glyphs [first, end) of the laid-out glyphs; a line's glyphs follow the line before's.
struct Line {
    size_t first = 0;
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

// Breaks into lists kept from one layout to the next, so a text laid out again (a reveal
// step, a fade) allocates nothing once they have grown.
struct LineBreaker {
    std::vector<PlacedGlyph>& glyphs;
    std::vector<Line>& lines;
    float pen = 0;
    // Where the current line may break last: the first glyph the next line would take, and
    // the pen there; a pen of 0 is no place to break.
    size_t breakGlyph = 0;
    float breakPen = 0;

    LineBreaker(std::vector<PlacedGlyph>& g, std::vector<Line>& l) : glyphs(g), lines(l) {
        glyphs.clear();
        lines.assign(1, Line{});
    }

    void NewLine() {
        lines.push_back({glyphs.size(), 0});
        pen = 0;
        breakPen = 0;
    }

    // Starts a new line with what follows the last break of the line, dropping the spaces
    // before it. The glyph placed next gives the new line its width.
    void BreakAtLast() {
        Line& kept = lines.back();
        kept.width = 0;
        for (size_t i = kept.first; i < breakGlyph; ++i)
            kept.width = glyphs[i].penX + glyphs[i].glyph->advance;
        const float shift = breakPen;
        const float carried = pen - shift;
        NewLine();
        lines.back().first = breakGlyph;
        for (size_t i = breakGlyph; i < glyphs.size(); ++i) glyphs[i].penX -= shift;
        pen = carried;
    }

    void Place(const GlyphInfo* glyph, Rgba8 color) {
        glyphs.push_back({glyph, color, pen});
        lines.back().width = pen + glyph->advance;
    }
};

// Lines end at each line feed, and wherever a line would run past maxWidth, at the last place
// it may break; a word longer than the whole width stays whole.
void BreakLines(const std::vector<StyledChar>& chars, int size, float maxWidth, GlyphSource& source,
                LineBreaker& b) {
    char32_t previous = U'\n';
    for (const StyledChar& c : chars) {
        if (c.codepoint == '\n') {
            b.NewLine();
            previous = c.codepoint;
            continue;
        }
        if (c.codepoint == '\r') continue;
        const GlyphInfo* glyph = source.Glyph(c.codepoint, size);
        if (!glyph) continue;
        if (previous != U'\n' && MayBreakBetween(previous, c.codepoint)) {
            b.breakGlyph = b.glyphs.size();
            b.breakPen = b.pen;
        }
        previous = c.codepoint;
        if (glyph->hasInk && !DrawsNothing(c.codepoint)) {
            if (b.pen + glyph->advance > maxWidth && b.breakPen > 0) b.BreakAtLast();
            b.Place(glyph, c.color);
        }
        b.pen += glyph->advance;
    }
}

struct Scratch {
    std::vector<StyledChar> chars;
    std::vector<PlacedGlyph> glyphs;
    std::vector<Line> lines;
};

}  // namespace

bool LayOutText(std::string_view text, const TextSettings& settings, GlyphSource& glyphs,
                TextLayout& out) {
    // The vertices' room is kept too.
    out.vertices.clear();
    out.lineCount = 0;
    out.atlasGeneration = 0;
    LineMetrics metrics;
    if (!glyphs.Metrics(settings.fontSize, metrics)) return false;
    static thread_local Scratch scratch;
    ParseColorMarkup(text, Rgba8::From(settings.color), settings.richText, scratch.chars);
    LineBreaker breaker(scratch.glyphs, scratch.lines);
    BreakLines(scratch.chars, settings.fontSize, settings.size.x, glyphs, breaker);
    const std::vector<Line>& lines = scratch.lines;
    const std::vector<PlacedGlyph>& placedGlyphs = scratch.glyphs;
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
        const size_t end = i + 1 < lines.size() ? lines[i + 1].first : placedGlyphs.size();
        const float slack = settings.size.x - line.width;
        const int column = Column(settings.alignment);
        const float lineLeft = column == 0 ? 0 : column == 1 ? slack * 0.5f : slack;
        const float lineTop = blockTop + step * static_cast<float>(i);
        for (size_t k = line.first; k < end; ++k) {
            const PlacedGlyph& placed = placedGlyphs[k];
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
