/*
 * Checks how UTF-8 bytes become code points and what happens at a fault. DecodeAll calls
 * engine::DecodeUtf8 until the text is used up, with pos carrying the place from one call to the
 * next, and the table compares the whole result. A broken sequence gives one replacement
 * character, and decoding goes on at the first byte that does not belong to it.
 */
#include "engine/base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u32string DecodeAll(std::string_view text) {
    std::u32string out;
    // The loop has no step of its own: DecodeUtf8 moves pos, and it must move it by at least one
    // byte even on a fault, or this would never end.
    for (size_t pos = 0; pos < text.size();) out += engine::DecodeUtf8(text, pos);
    return out;
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string codepoints;
};

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, ReadsTheCodePointsAndResumesAfterAFault) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(DecodeAll(c.bytes), c.codepoints);
}

constexpr char32_t kBad = engine::kReplacementCharacter;

// A faulty sequence takes its continuation bytes with it, so "\xE0\x80\xAFz" gives one replacement
// and then z, not three. In new rows, take care with text after a hex escape: the escape swallows
// every hex digit that follows, which z is not. The names become test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Decode,
    ::testing::Values(
        DecodeCase{"ascii", "Az~", U"Az~"},
        DecodeCase{"nulIsACharacter", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
        DecodeCase{"twoBytes", "\xC3\xA9", U"\u00E9"},
        DecodeCase{"threeBytes", "\xE5\xBE\xAE\xE5\x85\x89", U"\u5FAE\u5149"},
        DecodeCase{"fourBytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        DecodeCase{"edgesOfEachLength",
                   "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
                   U"\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"},
        DecodeCase{"loneContinuation", "\x80z\xBF", {kBad, U'z', kBad}},
        DecodeCase{"bytesThatNeverLead", "\xF8\xFF", {kBad, kBad}},
        DecodeCase{"truncatedAtTheEnd", "a\xE5\x85", {U'a', kBad}},
        DecodeCase{"truncatedFourBytes", "\xF0\x9F\x98", {kBad}},
        DecodeCase{"brokenAfterTheLead", "\xE5z\x85", {kBad, U'z', kBad}},
        DecodeCase{"brokenAtTheLastByte", "\xF0\x9F\x98z", {kBad, U'z'}},
        DecodeCase{"newLeadInsideASequence", "\xE5\xC3\xA9", {kBad, U'\u00E9'}},
        DecodeCase{"overlongTwoBytes", "\xC0\xAF\xC1\xBF", {kBad, kBad}},
        DecodeCase{"overlongThreeBytes", "\xE0\x80\xAFz", {kBad, U'z'}},
        DecodeCase{"overlongFourBytes", "\xF0\x8F\xBF\xBF", {kBad}},
        DecodeCase{"surrogates", "\xED\xA0\x80\xED\xBF\xBF", {kBad, kBad}},
        DecodeCase{"pastTheLastCodePoint", "\xF4\x90\x80\x80\xF7\xBF\xBF\xBF", {kBad, kBad}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Decode, StopsAtTheEndOfTheViewNotOfTheText) {
    // A character cut in two by the view: the bytes after the view are not read.
    const std::string text = "\xE5\x85\x89";
    size_t pos = 0;
    // The view holds two of the three bytes, and the third lies right behind it in memory. Reading
    // on would give a valid character in place of the replacement.
    EXPECT_EQ(engine::DecodeUtf8(std::string_view(text).substr(0, 2), pos),
              engine::kReplacementCharacter);
    // Both bytes are used up as one fault, so a caller's loop ends here.
    EXPECT_EQ(pos, 2u);
}

TEST(Utf8SequenceLength, FollowsTheLeadByte) {
    struct Case {
        unsigned char lead;
        int length;
    };
    // Only the bit pattern of the lead byte counts: 0xC0 gives 2 and 0xF7 gives 4, although the
    // decoding table above refuses sequences that start with them. Continuation bytes and 0xF8
    // upwards give 0, so a caller that steps by this length has to handle 0 itself.
    const Case cases[] = {{0x00, 1}, {0x7F, 1}, {0x80, 0}, {0xBF, 0}, {0xC0, 2}, {0xDF, 2},
                          {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF7, 4}, {0xF8, 0}, {0xFF, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Utf8SequenceLength(c.lead), c.length) << std::hex << int{c.lead};
    }
}

}  // namespace
