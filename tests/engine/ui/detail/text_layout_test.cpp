#include "engine/ui/detail/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/detail/font_library.h"

namespace {

using engine::ui::GlyphInfo;
using engine::ui::LayOutText;
using engine::ui::LineMetrics;
using engine::ui::Rgba8;
using engine::ui::TextAnchor;
using engine::ui::TextLayout;
using engine::ui::TextSettings;

// Every character is 10 wide with an 8 x 12 ink box 1 right and 2 down of the pen; lines are
// 20 high and 25 apart. Spaces advance 5 and have no ink; so has '_', as a character the font
// has nothing to draw for, and it advances 10.
class BoxGlyphs final : public engine::ui::GlyphSource {
  public:
    bool Metrics(int, LineMetrics& out) override {
        out = {16, 20, 25};
        return true;
    }
    const GlyphInfo* Glyph(char32_t c, int) override {
        auto [it, added] = glyphs_.try_emplace(c);
        if (added) {
            bool blank = engine::ui::DrawsNothing(c);
            it->second =
                GlyphInfo{blank ? 5.0f : 10.0f, !blank && c != U'_', 1, 2, 8, 12, {100, 50, 8, 12}};
        }
        return &it->second;
    }
    int atlasWidth() const override { return 200; }
    int atlasHeight() const override { return 100; }
    uint64_t atlasGeneration() const override { return 7; }

  private:
    std::unordered_map<char32_t, GlyphInfo> glyphs_;
};

// The glyph source ends with this call, so callers look at the finished layout alone. The check is
// an EXPECT because an ASSERT cannot be used in a function that returns a value.
TextLayout Lay(const std::string& text, TextSettings settings = {}) {
    BoxGlyphs glyphs;
    TextLayout layout;
    EXPECT_TRUE(LayOutText(text, settings, glyphs, layout));
    return layout;
}

engine::Vector2 TopLeftOf(const TextLayout& layout, int glyph) {
    // A glyph owns four vertices in a row, the top-left one first, so glyph 3 starts at vertex 12.
    return layout.vertices[static_cast<size_t>(glyph) * 4].position.xy();
}

TEST(TextLayout, QuadsAreTheGlyphsInOrderWithTheirCorners) {
    TextLayout layout = Lay("ab");
    ASSERT_EQ(layout.glyphCount(), 2);
    ASSERT_EQ(layout.vertices.size(), 8u);
    // q0 top-left, q1 top-right, q2 bottom-right, q3 bottom-left, each with its atlas corner.
    const float expected[4][4] = {
        {1, 2, 0.5f, 0.5f}, {9, 2, 0.54f, 0.5f}, {9, 14, 0.54f, 0.62f}, {1, 14, 0.5f, 0.62f}};
    // The atlas corners are the fake box divided by the 200 x 100 atlas: 100 / 200 = 0.5 and 108 /
    // 200 = 0.54 across, 50 / 100 = 0.5 and 62 / 100 = 0.62 down.
    for (int k = 0; k < 4; ++k) {
        const auto& v = layout.vertices[static_cast<size_t>(k)];
        EXPECT_FLOAT_EQ(v.position.x, expected[k][0]);
        EXPECT_FLOAT_EQ(v.position.y, expected[k][1]);
        EXPECT_FLOAT_EQ(v.uv0[0], expected[k][2]);
        EXPECT_FLOAT_EQ(v.uv0[1], expected[k][3]);
    }
    EXPECT_FLOAT_EQ(TopLeftOf(layout, 1).x, 11);
    EXPECT_EQ(layout.atlasGeneration, 7u);
}

TEST(TextLayout, SpacesBreaksAndMarkupAdvanceButDrawNothing) {
    TextLayout layout = Lay("a b\n<color=#FF0000>c</color>\u3000d_e");
    ASSERT_EQ(layout.glyphCount(), 5);
    EXPECT_EQ(layout.lineCount, 2);
    EXPECT_FLOAT_EQ(TopLeftOf(layout, 1).x, 1 + 10 + 5);  // after 'a' and a space
    EXPECT_FLOAT_EQ(TopLeftOf(layout, 2).x, 1);           // 'c' starts the second line
    EXPECT_FLOAT_EQ(TopLeftOf(layout, 2).y, 2 + 25);
    EXPECT_FLOAT_EQ(TopLeftOf(layout, 3).x, 1 + 10 + 5);  // the markup took no room
    EXPECT_FLOAT_EQ(TopLeftOf(layout, 4).x, 1 + 35);      // the inkless '_' only advanced
}

TEST(TextLayout, MarkupColoursReachEveryVertexOfTheirGlyphs) {
    TextSettings settings;
    settings.color = {0, 0, 1, 0.5f};
    TextLayout layout = Lay("a<color=#FFC0CB>b</color>c", settings);
    ASSERT_EQ(layout.glyphCount(), 3);
    // The base alpha 0.5 becomes 128. The tag gives no alpha and counts as 255, so b also ends at
    // 255 * 128 / 255 = 128.
    const Rgba8 expected[3] = {{0, 0, 255, 128}, {255, 192, 203, 128}, {0, 0, 255, 128}};
    for (size_t i = 0; i < layout.vertices.size(); ++i) {
        EXPECT_EQ(layout.vertices[i].color, expected[i / 4]) << "vertex " << i;
    }
}

struct AlignCase {
    TextAnchor anchor;
    float firstLineLeft;  // of the pen, in a 100 x 100 rect
    float secondLineLeft;
    float blockTop;
};

class TextAlignment : public ::testing::TestWithParam<AlignCase> {};

// Two lines: "aaa" (30 wide) and "a  " (10 wide: trailing spaces do not count); the block is
// 20 + 25 = 45 high.
TEST_P(TextAlignment, PlacesEachLineInTheRect) {
    const AlignCase& c = GetParam();
    TextSettings settings;
    settings.alignment = c.anchor;
    settings.size = {100, 100};
    TextLayout layout = Lay("aaa\na  ", settings);
    // Three quads on the first line and one on the second, so index 3 below is the second line's
    // first glyph.
    ASSERT_EQ(layout.glyphCount(), 4);
    EXPECT_FLOAT_EQ(TopLeftOf(layout, 0).x, c.firstLineLeft + 1);
    EXPECT_FLOAT_EQ(TopLeftOf(layout, 3).x, c.secondLineLeft + 1);
    EXPECT_FLOAT_EQ(TopLeftOf(layout, 0).y, c.blockTop + 2);
    EXPECT_FLOAT_EQ(TopLeftOf(layout, 3).y, c.blockTop + 25 + 2);
}

// The offsets are the free room, halved for the centre: 100 - 30 = 70 and 100 - 10 = 90 across,
// which give 35 and 45; 100 - 45 = 55 down, which gives 27.5.
INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0, 0},
                                           AlignCase{TextAnchor::UpperCenter, 35, 45, 0},
                                           AlignCase{TextAnchor::UpperRight, 70, 90, 0},
                                           AlignCase{TextAnchor::MiddleLeft, 0, 0, 27.5f},
                                           AlignCase{TextAnchor::MiddleCenter, 35, 45, 27.5f},
                                           AlignCase{TextAnchor::LowerRight, 70, 90, 55},
                                           AlignCase{TextAnchor::LowerLeft, 0, 0, 55}));

// The block is as high as its lines: the first line's height and a line distance for each
// line after it.
TEST(TextLayout, TheBlockAlignedIsAsHighAsItsLines) {
    struct Case {
        const char* text;
        TextAnchor anchor;
        float firstTop;  // of the first line, in a 100 high rect
    };
    const Case cases[] = {
        {"a", TextAnchor::LowerLeft, 80},          {"a", TextAnchor::MiddleLeft, 40},
        {"a\nb\nc", TextAnchor::LowerLeft, 30},    {"a\nb\nc", TextAnchor::MiddleCenter, 15},
        {"a\nb\nc\nd", TextAnchor::LowerRight, 5},
    };
    for (const Case& c : cases) {
        TextSettings settings;
        settings.alignment = c.anchor;
        settings.size = {100, 100};
        EXPECT_FLOAT_EQ(TopLeftOf(Lay(c.text, settings), 0).y, c.firstTop + 2) << c.text;
    }
}

TEST(TextLayout, LineSpacingScalesTheDistanceBetweenLines) {
    TextSettings settings;
    settings.lineSpacing = 1.5f;
    TextLayout layout = Lay("a\n\nb", settings);
    ASSERT_EQ(layout.glyphCount(), 2);
    EXPECT_EQ(layout.lineCount, 3);
    // The empty line in the middle counts, so b lies two steps below a: 2 * 25 * 1.5 = 75.
    EXPECT_FLOAT_EQ(TopLeftOf(layout, 1).y - TopLeftOf(layout, 0).y, 2 * 25 * 1.5f);
}

// Empty text is no failure: Lay expects success, and the layout still counts one line.
TEST(TextLayout, EmptyTextHasNoQuads) {
    TextLayout layout = Lay("");
    EXPECT_EQ(layout.glyphCount(), 0);
    EXPECT_EQ(layout.lineCount, 1);
}

// The real font: every Chinese character is one quad, whatever surrounds it.
TEST(TextLayoutWithTheUiFont, ChineseStringGivesOneQuadPerGlyph) {
    // The library is one shared instance and serves as the glyph source here, so it must load
    // before the layouts below.
    auto& font = engine::ui::FontLibrary::Instance();
    std::string error;
    ASSERT_TRUE(font.Load(error)) << error;
    TextSettings settings;
    settings.fontSize = 48;
    settings.size = {1000, 200};
    TextLayout plain;
    TextLayout marked;
    ASSERT_TRUE(LayOutText("这，什么，为什么", settings, font, plain));
    ASSERT_TRUE(
        LayOutText("这，<color=#FFC0CB>什么</color>， \u3000为什么\n", settings, font, marked));
    // Both strings have eight characters with ink, the two commas among them. The second adds
    // tags, a space, U+3000 and a line break, and none of these may become a quad.
    EXPECT_EQ(plain.glyphCount(), 8);
    EXPECT_EQ(marked.glyphCount(), 8);
    for (int i = 0; i < plain.glyphCount(); ++i) {
        const auto& q0 = plain.vertices[static_cast<size_t>(i) * 4];
        const auto& q2 = plain.vertices[static_cast<size_t>(i) * 4 + 2];
        EXPECT_GT(q2.position.x, q0.position.x) << "glyph " << i << " has ink";
        EXPECT_GT(q2.position.y, q0.position.y);
        EXPECT_GT(q2.uv0[0], q0.uv0[0]);
        EXPECT_LE(q2.uv0[0], 1.0f);
        // Each quad must start further right than the one before, which holds only while the whole
        // text stays on one line.
        if (i > 0) {
            EXPECT_GT(q0.position.x, plain.vertices[static_cast<size_t>(i - 1) * 4].position.x);
        }
    }
}

}  // namespace

// Glyphs per line, read from the quads' rows.
std::vector<int> GlyphsPerLine(const TextLayout& layout) {
    std::vector<int> lines;
    float lastTop = -1e9f;
    for (int g = 0; g < layout.glyphCount(); ++g) {
        const float top = TopLeftOf(layout, g).y;
        if (lines.empty() || top != lastTop) lines.push_back(0);
        ++lines.back();
        lastTop = top;
    }
    return lines;
}

// A line that would run past its rect breaks: at spaces in words, between the characters of
// Chinese, never inside a word, before a closing mark or after an opening one. Each letter
// and character is 10 wide, a space 5.
TEST(TextLayout, LongLinesBreakWhereTheirLanguageAllows) {
    struct Case {
        const char* text;
        float width;
        std::vector<int> perLine;
    };
    const std::vector<Case> cases = {
        {"hello world", 200, {10}},
        {"hello world", 80, {5, 5}},
        {"hello world", 110, {10}},            // the space fits: 5 + 5 + 10 x 10
        {"a verylongword b", 60, {1, 12, 1}},  // a word wider than the rect stays whole
        {"unbreakable", 50, {11}},
        {"one two three four", 90, {6, 5, 4}},  // "three four" is 95 wide

        {"one two three four", 100, {6, 9}},
        {"one  two", 35, {3, 3}},  // the spaces go with the break
        {"first\nsecond line", 70, {5, 6, 4}},
        {"<color=#FF0000>red words</color> here", 60, {3, 5, 4}},
        {"雨夜里他回到你身边", 40, {4, 4, 1}},
        {"雨夜，他回", 20, {1, 2, 2}},   // the comma never starts a line
        {"他说“你好”", 30, {2, 2, 2}},   // the opening quote never ends one
        {"按 A 键跳跃", 25, {2, 2, 1}},  // a Latin letter among characters
        {"走到她身边。", 50, {4, 2}},
        {"I...", 20, {4}},
        {"Go (now)", 50, {2, 5}},
        {"微光Glimmer", 50, {2, 7}},  // a word beside characters breaks from them
    };
    for (const Case& c : cases) {
        TextSettings settings;
        settings.size = {c.width, 500};
        EXPECT_EQ(GlyphsPerLine(Lay(c.text, settings)), c.perLine) << c.text << " in " << c.width;
    }
}

// A broken line is placed like any other: it starts at the rect's left edge, and its width is
// its words', without the space it broke at.
TEST(TextLayout, ABrokenLineIsAlignedByItsOwnWords) {
    TextSettings settings;
    settings.size = {30, 100};
    settings.alignment = TextAnchor::UpperRight;
    TextLayout layout = Lay("ab cd", settings);
    ASSERT_EQ(layout.glyphCount(), 4);
    EXPECT_EQ(layout.lineCount, 2);
    EXPECT_FLOAT_EQ(TopLeftOf(layout, 0).x, 10 + 1);  // "ab" is 20 wide in 30
    EXPECT_FLOAT_EQ(TopLeftOf(layout, 2).x, 10 + 1);
    EXPECT_FLOAT_EQ(TopLeftOf(layout, 2).y, 25 + 2);
    settings.alignment = TextAnchor::UpperLeft;
    layout = Lay("ab cd", settings);
    EXPECT_FLOAT_EQ(TopLeftOf(layout, 2).x, 1);
    EXPECT_FLOAT_EQ(TopLeftOf(layout, 3).x, 10 + 1);
    // A word already part placed when the line overflows moves down whole, its letters as far
    // apart as before: "c" is on the first line until "d" runs past 38.
    settings.size = {38, 100};
    layout = Lay("ab cd", settings);
    ASSERT_EQ(layout.lineCount, 2);
    EXPECT_FLOAT_EQ(TopLeftOf(layout, 2).x, 1);
    EXPECT_FLOAT_EQ(TopLeftOf(layout, 2).y, 25 + 2);
    EXPECT_FLOAT_EQ(TopLeftOf(layout, 3).x, 10 + 1);
    settings.alignment = TextAnchor::UpperRight;
    layout = Lay("ab cd", settings);
    EXPECT_FLOAT_EQ(TopLeftOf(layout, 0).x, 18 + 1);
    EXPECT_FLOAT_EQ(TopLeftOf(layout, 2).x, 18 + 1);
}

// No font at that size: nothing is laid out, and the caller is told.
TEST(TextLayout, WithoutAFontNothingIsLaidOut) {
    class NoFont final : public engine::ui::GlyphSource {
      public:
        bool Metrics(int, LineMetrics&) override { return false; }
        const GlyphInfo* Glyph(char32_t, int) override { return nullptr; }
        int atlasWidth() const override { return 1; }
        int atlasHeight() const override { return 1; }
        uint64_t atlasGeneration() const override { return 0; }
    } none;
    TextLayout layout;
    layout.lineCount = 3;
    EXPECT_FALSE(LayOutText("hello world", TextSettings{}, none, layout));
    EXPECT_EQ(layout.glyphCount(), 0);
    EXPECT_EQ(layout.lineCount, 0);
}
