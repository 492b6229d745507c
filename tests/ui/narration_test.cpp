// The narration file's line ends: "\r\n" reads as "\n", and any other carriage return is part
// of its line, so a file saved back with "\r\n" ends reads as it did.
#include "ui/narration.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using glimmer::NarrationTexts;
using glimmer::ParseNarration;
using glimmer::UIManager;

// Every level says "x" but the first, whose text comes last in the file, exactly as given.
std::string FileEndingWith(const std::string& firstText) {
    std::string file;
    for (size_t i = 1; i < UIManager::kNarrations; ++i)
        file += "== " + std::to_string(UIManager::levelPointers[i]) + "\nx\n";
    return file + "== 0\n" + firstText;
}

// The texts as an editor would save them again, every line ended by end.
std::string WrittenBack(const NarrationTexts& texts, const std::string& end) {
    std::string file;
    for (size_t i = 0; i < texts.size(); ++i) {
        file += "== " + std::to_string(UIManager::levelPointers[i]) + end;
        size_t start = 0;
        for (size_t feed; (feed = texts[i].find('\n', start)) != std::string::npos;) {
            file += texts[i].substr(start, feed - start) + end;
            start = feed + 1;
        }
        file += texts[i].substr(start) + end;
    }
    return file;
}

struct LineEndCase {
    const char* name;
    std::string inFile;
    std::string text;
};

class NarrationLineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(NarrationLineEnds, ReadAsTheTextAndReadBackToItself) {
    const LineEndCase& c = GetParam();
    NarrationTexts texts;
    ASSERT_EQ(ParseNarration(FileEndingWith(c.inFile), texts), "");
    EXPECT_EQ(texts[0], c.text);
    EXPECT_EQ(texts[1], "x");
    // Each reading of the saved file must give the same texts: none may lose a '\r'.
    NarrationTexts again = texts;
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(ParseNarration(WrittenBack(again, "\r\n"), again), "") << round;
        EXPECT_EQ(again, texts) << round;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, NarrationLineEnds,
    ::testing::Values(LineEndCase{"lf", "a\nb\n", "a\nb"},
                      LineEndCase{"crlf", "a\r\nb\r\n", "a\nb"},
                      LineEndCase{"twoCarriageReturns", "a\r\r\nb\r\n", "a\r\nb"},
                      LineEndCase{"carriageReturnsEndingTheText", "a\nb\r\r\r\n\n", "a\nb\r\r"},
                      LineEndCase{"lastLineWithoutAnEnd", "a\nb", "a\nb"},
                      LineEndCase{"carriageReturnInsideALine", "a\rb\r\n", "a\rb"},
                      LineEndCase{"blankLinesAroundTheText", "\r\n\na\r\n\r\nb\r\n\r\n", "a\n\nb"}),
    [](const auto& info) { return std::string(info.param.name); });

// "== N" takes a whole number with spaces around it, read from that line alone.
TEST(NarrationTest, ALevelLineTakesOneWholeNumber) {
    NarrationTexts texts;
    EXPECT_EQ(ParseNarration(FileEndingWith("a") + "\n==  0 \n", texts),
              "line 23: level 0 has a second text");
    EXPECT_EQ(ParseNarration(FileEndingWith("a") + "\n== 0x\n", texts),
              "line 23: \"0x\" is not a level number");
    // The file ends on "== 0" where the buffer goes on with a digit.
    const std::string buffer = FileEndingWith("a") + "\n== 05";
    EXPECT_EQ(ParseNarration(std::string_view(buffer).substr(0, buffer.size() - 1), texts),
              "line 23: level 0 has a second text");
}

// The spaces after "==" may be left out: "==0" is level 0, not level 0 with its first digit cut.
TEST(NarrationTest, ALevelLineNeedsNoSpaceAfterItsMark) {
    std::string file;
    for (size_t i = 0; i < UIManager::kNarrations; ++i)
        file += "==" + std::to_string(UIManager::levelPointers[i]) + "\ntext " + std::to_string(i) +
                "\n";
    NarrationTexts texts;
    ASSERT_EQ(ParseNarration(file, texts), "");
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i], "text " + std::to_string(i));
}

TEST(NarrationTest, AnEmptyFileHasNoTextForTheFirstLevel) {
    NarrationTexts texts;
    EXPECT_EQ(ParseNarration("", texts), "no text for level 0");
}

}  // namespace
