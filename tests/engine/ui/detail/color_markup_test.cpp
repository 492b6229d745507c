/*
 * Checks the parser that turns colour tags in a UTF-8 string into a list of characters, each with
 * its own colour. The tag rules sit in a table: a row gives the text, the characters that stay and
 * a colour for each, and one parameterised test runs the rows over a white base. Separate tests
 * cover the base alpha, the rich text switch and broken bytes.
 */
#include "engine/ui/detail/color_markup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::ui::ParseColorMarkup;
using engine::ui::Rgba8;
using engine::ui::StyledChar;

constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kPink{255, 192, 203, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};

std::u32string Codepoints(const std::vector<StyledChar>& chars) {
    std::u32string out;
    for (const auto& c : chars) out += c.codepoint;
    return out;
}

struct MarkupCase {
    const char* name;
    std::string text;
    std::u32string visible;     // what is left to lay out
    std::vector<Rgba8> colors;  // per visible character
};

class MarkupTable : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupTable, LeavesTheVisibleCharactersWithTheirColours) {
    const MarkupCase& c = GetParam();
    auto chars = ParseColorMarkup(c.text, kWhite);
    EXPECT_EQ(Codepoints(chars), c.visible);
    // Has to stop the test on a mismatch, as the loop below indexes both lists with the same i.
    ASSERT_EQ(chars.size(), c.colors.size());
    for (size_t i = 0; i < chars.size(); ++i) EXPECT_EQ(chars[i].color, c.colors[i]) << "at " << i;
}

// Text rejected as a tag is kept whole in the base colour, so those rows count its characters: the
// stray close is 1 + 8 = 9, the bad hex 15 + 1 = 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkupTable,
    ::testing::Values(
        MarkupCase{"plain", "微光", U"微光", {kWhite, kWhite}},
        MarkupCase{
            "colouredWord", "我<color=#FFC0CB>爱</color>你", U"我爱你", {kWhite, kPink, kWhite}},
        MarkupCase{"lowercaseHex", "<color=#ffc0cb>爱</color>", U"爱", {kPink}},
        MarkupCase{"withAlpha", "<color=#FF000080>a</color>", U"a", {{255, 0, 0, 128}}},
        MarkupCase{"nested",
                   "<color=#FF0000>a<color=#FFC0CB>b</color>c</color>d",
                   U"abcd",
                   {kRed, kPink, kRed, kWhite}},
        MarkupCase{"unclosedLastsToTheEnd", "<color=#FF0000>ab", U"ab", {kRed, kRed}},
        MarkupCase{"strayCloseIsText", "a</color>", U"a</color>", std::vector<Rgba8>(9, kWhite)},
        MarkupCase{"badHexIsText", "<color=#GG0000>a", U"<color=#GG0000>a",
                   std::vector<Rgba8>(16, kWhite)},
        MarkupCase{"fiveDigitsIsText", "<color=#FF000>", U"<color=#FF000>",
                   std::vector<Rgba8>(14, kWhite)},
        MarkupCase{"unterminatedTagIsText", "<color=#FF0000", U"<color=#FF0000",
                   std::vector<Rgba8>(14, kWhite)},
        MarkupCase{"lessThanAlone", "1<2", U"1<2", {kWhite, kWhite, kWhite}}),
    [](const auto& info) { return std::string(info.param.name); });

// The alphas multiply as fractions of 255: 0x80 is 128, and 128 * 128 / 255 is about 64. The tag's
// red, green and blue replace the base's.
TEST(ColorMarkup, MarkupAlphaIsMultipliedByTheBaseAlpha) {
    auto chars = ParseColorMarkup("a<color=#FF000080>b</color>", Rgba8{10, 20, 30, 128});
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].color, (Rgba8{10, 20, 30, 128}));
    EXPECT_EQ(chars[1].color, (Rgba8{255, 0, 0, 64}));
}

TEST(ColorMarkup, WithoutRichTextTagsAreText) {
    auto chars = ParseColorMarkup("<color=#FF0000>a</color>", kWhite, false);
    EXPECT_EQ(Codepoints(chars), U"<color=#FF0000>a</color>");
}

TEST(ColorMarkup, BrokenUtf8ReadsAsReplacementAndResumes) {
    // A lone continuation byte, a truncated three-byte sequence, an overlong '/'.
    auto chars = ParseColorMarkup(
        "a\x80"
        "b\xE5\xBE"
        "c\xC0\xAF",
        kWhite);
    // One replacement stands for a whole broken sequence, not for each byte: E5 BE gives one, and
    // so does C0 AF. The input literal is split because a hex escape would swallow the b or c
    // after it.
    EXPECT_EQ(Codepoints(chars), U"a\uFFFDb\uFFFDc\uFFFD");
}

}  // namespace
