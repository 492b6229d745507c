/*
 * Checks that WholeNumber reads a text only when the whole of it is one number within the given
 * bounds, and gives nothing otherwise. One table of texts, bounds and expected results runs
 * through a single loop.
 */
#include "devtools/tool_arguments.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

using glimmer::devtools::WholeNumber;

TEST(ToolArgumentsTest, AWholeNumberIsReadOnlyWhenItIsAllDigitsWithinItsRange) {
    constexpr long long kMost = std::numeric_limits<long long>::max();
    struct Case {
        const char* text;
        long long lo, hi;
        std::optional<long long> read;
    };
    // Both bounds are inclusive: 1 and 10 are read in 1..10, 0 and 11 are not. One past the
    // largest long long gives nothing instead of wrapping or sticking at the maximum.
    for (const Case& c : {
             Case{"7", 1, 10, 7},
             Case{"1", 1, 10, 1},
             Case{"10", 1, 10, 10},
             Case{"0", 1, 10, std::nullopt},
             Case{"11", 1, 10, std::nullopt},
             Case{"-3", -5, 5, -3},
             Case{"-3", 0, 5, std::nullopt},
             Case{"9223372036854775807", 1, kMost, kMost},
             Case{"9223372036854775808", 1, kMost, std::nullopt},
             Case{"", 0, 10, std::nullopt},
             Case{"many", 0, 10, std::nullopt},
             Case{"5x", 0, 10, std::nullopt},
             Case{"5 ", 0, 10, std::nullopt},
             Case{" 5", 0, 10, std::nullopt},
             Case{"+5", 0, 10, std::nullopt},
             Case{"5.0", 0, 10, std::nullopt},
         }) {
        EXPECT_EQ(WholeNumber(c.text, c.lo, c.hi), c.read)
            << "'" << c.text << "' in " << c.lo << ".." << c.hi;
    }
}

}  // namespace
