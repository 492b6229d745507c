/*
 * Checks reading and writing numbers as text, running the build's functions and their portable
 * counterparts over the same inputs. One table of texts drives both float readers, and a shorter
 * one both double readers. The writers are checked by reading their output back to the same bits,
 * then by comparing the digits the two produce. Floats are mostly compared by their bits, as ==
 * takes 0 and -0 for equal.
 */
#include "engine/base/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

struct ParseCase {
    const char* text;
    bool accepted;
    float value;
};

// What the game's readers take as a float, and what they refuse. Both readers must agree on
// every case: the browser build reads with the portable one.
const std::vector<ParseCase> kParseCases = {
    {"0", true, 0.0f},
    {"-0", true, -0.0f},
    {"1.5", true, 1.5f},
    {"-2.25", true, -2.25f},
    {".5", true, 0.5f},
    {"5.", true, 5.0f},
    {"2e3", true, 2000.0f},
    {"2E-3", true, 0.002f},
    {"1e+2", true, 100.0f},
    {"0.1", true, 0.1f},
    {"3.4e38", true, 3.4e38f},
    {"1e-40", true, 1e-40f},  // below the normal range, still a float
    {"0e-99", true, 0.0f},
    {"00012.50", true, 12.5f},
    {"123456789", true, 123456789.0f},
    {"", false, 0},
    {"-", false, 0},
    {".", false, 0},
    {"+1", false, 0},
    {" 1", false, 0},
    {"1 ", false, 0},
    {"1e", false, 0},
    {"1e+", false, 0},
    {"1.2.3", false, 0},
    {"0x10", false, 0},
    {"1,5", false, 0},
    {"--1", false, 0},
    {"e5", false, 0},
    {"inf", false, 0},
    {"-infinity", false, 0},
    {"nan", false, 0},
    {"3.5e38", false, 0},  // past float's range
    {"1e-50", false, 0},   // too small: would read as 0
};

using Reader = bool (*)(std::string_view, float&);

// Takes the reader as a pointer so that both run through the same table; the name tells in a
// failure which one broke.
void ExpectReads(Reader read, const char* name) {
    for (const ParseCase& c : kParseCases) {
        // No accepted case has the value 42, so a refused text that still wrote to the output
        // shows up.
        float out = 42.0f;
        const bool accepted = read(c.text, out);
        EXPECT_EQ(accepted, c.accepted) << name << " on \"" << c.text << "\"";
        if (c.accepted) {
            // Comparing bits makes "-0" give negative zero, and demands the exact nearest float
            // for texts such as "0.1".
            EXPECT_EQ(std::bit_cast<uint32_t>(out), std::bit_cast<uint32_t>(c.value))
                << name << " on \"" << c.text << "\" gave " << out;
        } else {
            EXPECT_EQ(out, 42.0f) << name << " changed its output on \"" << c.text << "\"";
        }
    }
}

TEST(NumberText, BothReadersTakeAndRefuseTheSameTexts) {
    ExpectReads(&ParseFiniteFloat, "the build's reader");
    ExpectReads(&portable::ParseFiniteFloat, "the portable reader");
}

TEST(NumberText, DoublesKeepDoublePrecisionAndRange) {
    struct Case {
        const char* text;
        bool accepted;
        double value;
    };
    // 1e300 lies far past float's range and 59.94 would lose digits in a float, so a reader that
    // went through float would fail here.
    const Case cases[] = {
        {"59.94", true, 59.94}, {"1e300", true, 1e300}, {"-0.1", true, -0.1}, {"1e400", false, 0},
        {"1e-400", false, 0},   {"inf", false, 0},      {"+2", false, 0},
    };
    for (const Case& c : cases) {
        // The casts pick the double overloads; the address of an overloaded name has no type of
        // its own.
        for (auto read :
             {static_cast<bool (*)(std::string_view, double&)>(&ParseFiniteFloat),
              static_cast<bool (*)(std::string_view, double&)>(&portable::ParseFiniteFloat)}) {
            double out = 42;
            EXPECT_EQ(read(c.text, out), c.accepted) << c.text;
            EXPECT_EQ(out, c.accepted ? c.value : 42) << c.text;
        }
    }
}

TEST(NumberText, OnlyTheWholeTextIsANumber) {
    float out = 0;
    const std::string_view longer = "1.25x";
    // The view ends before the 'x' but no terminator follows it, so the reader must stop at the
    // view's length.
    EXPECT_TRUE(portable::ParseFiniteFloat(longer.substr(0, 4), out));
    EXPECT_EQ(out, 1.25f);
    EXPECT_FALSE(portable::ParseFiniteFloat(longer, out));
}

// Values whose shortest text is short, long, tiny, huge, negative or not a whole number.
const std::vector<float> kWritten = {
    0.0f,        -0.0f,       1.0f,      -1.0f, 0.1f,          0.5f,
    1.0f / 3.0f, 100.0f,      123456.0f, 1e20f, 3.4028235e38f, 1.17549435e-38f,
    1e-40f,      16777217.0f, -2.75f,    0.3f,  64.0f,         1e-7f,
};

TEST(NumberText, WrittenFloatsReadBackTheSame) {
    for (float value : kWritten) {
        for (auto write : {&AppendFloat, &portable::AppendFloat}) {
            // Starts with text already in place, to show that the writers append and do not
            // overwrite.
            std::string text = "x=";
            write(text, value);
            ASSERT_TRUE(text.starts_with("x="));
            float back = 0;
            // Output of both writers is read by the build's reader, without the two characters of
            // the prefix.
            ASSERT_TRUE(ParseFiniteFloat(std::string_view(text).substr(2), back)) << text;
            EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(value)) << text;
        }
    }
}

TEST(NumberText, ThePortableWriterIsNoLongerThanNeeded) {
    // The same digits as the shortest form: only the layout (1e+20 against 100000000000000000000)
    // may differ.
    for (float value : kWritten) {
        std::string shortest, portable;
        AppendFloat(shortest, value);
        portable::AppendFloat(portable, value);
        // Keeps the significant digits only: the exponent is cut off, then the sign and point,
        // then zeros at both ends. "1e+20" and "100000000000000000000" both give "1", and "0.1"
        // goes through "01" to "1". One digit is left in any case, so zero stays "0".
        auto digits = [](const std::string& s) {
            std::string d;
            for (char c : s.substr(0, s.find_first_of("eE"))) {
                if (c >= '0' && c <= '9') d += c;
            }
            while (d.size() > 1 && d.back() == '0') d.pop_back();
            while (d.size() > 1 && d.front() == '0') d.erase(d.begin());
            return d;
        };
        // Sign and magnitude are lost in this form; the read-back test above covers them.
        EXPECT_EQ(digits(portable), digits(shortest)) << portable << " against " << shortest;
    }
}

}  // namespace
}  // namespace engine
