/*
 * Checks how a text is cut into lines and a line into words. ReadAll runs a LineReader to its end,
 * taking the number and the last-line mark after each Next, since both speak of the line just
 * given. The split cases go through two tests: read once as they are, and read again after being
 * joined with CRLF ends.
 */
#include "engine/base/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Every line with its number and whether the reader called it the last.
struct Read {
    Lines lines;
    std::vector<size_t> numbers;
    std::vector<bool> last;
};

Read ReadAll(std::string_view text) {
    Read read;
    engine::LineReader reader(text);
    for (std::string_view line; reader.Next(line);) {
        // Copied, because the view points into the text, which may be a temporary that is gone
        // once ReadAll returns.
        read.lines.emplace_back(line);
        read.numbers.push_back(reader.number());
        read.last.push_back(reader.atEnd());
    }
    return read;
}

// The end goes between lines and not after the last, so {"a", "b", ""} gives "a\r\nb\r\n": the
// empty last line stands for the closing line end.
std::string Joined(const Lines& lines, const std::string& end) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? end : "") + lines[i];
    return text;
}

// The name becomes part of the test's name, where GoogleTest takes no spaces or dashes.
struct SplitCase {
    const char* name;
    std::string text;
    Lines lines;
};

class LineReaderSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LineReaderSplit, GivesTheLinesNumberedWithTheLastOneKnown) {
    const SplitCase& c = GetParam();
    const Read read = ReadAll(c.text);
    EXPECT_EQ(read.lines, c.lines);
    for (size_t i = 0; i < read.numbers.size(); ++i) {
        EXPECT_EQ(read.numbers[i], i + 1);
        EXPECT_EQ(read.last[i], i + 1 == read.lines.size()) << "line " << i + 1;
    }
}

// Lines written back with "\r\n" ends read as they were, so a stray '\r' is never eaten.
TEST_P(LineReaderSplit, LinesWrittenBackWithCrlfEndsReadTheSame) {
    const SplitCase& c = GetParam();
    Lines lines = c.lines;
    // "a\r" and "b" join to "a\r\r\nb", which must lose only the '\r' next to the line feed. Over
    // three rounds a reader that took more would shorten the line again.
    for (int round = 0; round < 3; ++round) lines = ReadAll(Joined(lines, "\r\n")).lines;
    EXPECT_EQ(lines, c.lines);
}

// A line feed ends a line and takes at most one '\r' before it; any other '\r' stays, even at the
// end of the text. There is one line more than there are line feeds, so the empty text has one
// line and "\n\r\n\n" has four.
INSTANTIATE_TEST_SUITE_P(
    Texts, LineReaderSplit,
    ::testing::Values(SplitCase{"empty", "", {""}}, SplitCase{"lf", "a\nb\n", {"a", "b", ""}},
                      SplitCase{"crlf", "a\r\nb\r\n", {"a", "b", ""}},
                      SplitCase{"mixedEnds", "a\r\nb\nc", {"a", "b", "c"}},
                      SplitCase{"twoCarriageReturns", "a\r\r\nb", {"a\r", "b"}},
                      SplitCase{"threeCarriageReturns", "a\r\r\r\n", {"a\r\r", ""}},
                      SplitCase{"lastLineWithoutAnEnd", "a\nbc", {"a", "bc"}},
                      SplitCase{"lastLineEndsInACarriageReturn", "a\nb\r", {"a", "b\r"}},
                      SplitCase{"carriageReturnInsideALine", "a\rb\r\n", {"a\rb", ""}},
                      SplitCase{"lineOfACarriageReturn", "\r\r\n\r", {"\r", "\r"}},
                      SplitCase{"blankLines", "\n\r\n\n", {"", "", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// A text that starts with a line feed inside a larger buffer: the byte before it is no part
// of its first line's end.
TEST(LineReaderTest, ReadsNothingBeforeTheTextItWasGiven) {
    const std::string whole = "\r\nb";
    // The view starts at the '\n', so its first line is empty; looking back one byte would find a
    // '\r' outside the view.
    EXPECT_EQ(ReadAll(std::string_view(whole).substr(1)).lines, (Lines{"", "b"}));
}

TEST(LineReaderTest, GivesNothingMoreAfterTheLastLine) {
    engine::LineReader reader("a\n");
    std::string_view line;
    ASSERT_TRUE(reader.Next(line));
    ASSERT_TRUE(reader.Next(line));
    EXPECT_FALSE(reader.Next(line));
    // A refused call leaves both the line and the number as the last line set them.
    EXPECT_EQ(line, "");
    EXPECT_EQ(reader.number(), 2u);
    EXPECT_FALSE(reader.Next(line));
    EXPECT_EQ(reader.number(), 2u);
}

TEST(SplitWordsTest, WordsAreTheRunsBetweenBlanks) {
    struct Case {
        std::string line;
        Lines words;
    };
    // Blanks at either end or in a row make no empty words, and a '#' inside a word does not part
    // it.
    for (const Case& c : {
             Case{"", {}},
             Case{" \t\r\v\f", {}},
             Case{"frame a", {"frame", "a"}},
             Case{"  a\tb\r c\v\fd  ", {"a", "b", "c", "d"}},
             Case{"a\r", {"a"}},
             Case{"a#b c", {"a#b", "c"}},
         }) {
        const auto words = engine::SplitWords(c.line);
        EXPECT_EQ(Lines(words.begin(), words.end()), c.words) << c.line;
    }
}

}  // namespace
