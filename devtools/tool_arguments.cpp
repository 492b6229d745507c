/*
 * Reads whole numbers strictly and reports bad calls on standard error, keeping no state.
 */
#include "devtools/tool_arguments.h"

#include <charconv>
#include <cstdio>

namespace glimmer::devtools {

std::optional<long long> WholeNumber(std::string_view text, long long lo, long long hi) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first unusable character, so "12x" gives 12 with stop short of end and
    // is refused.
    if (ec != std::errc() || stop != end || value < lo || value > hi) return std::nullopt;
    return value;
}

int RefuseArguments(std::string_view tool, std::string_view why, std::string_view usage) {
    if (!why.empty()) {
        // A string_view need not end in a zero byte, so its length is passed too.
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(tool.size()), tool.data(),
                     static_cast<int>(why.size()), why.data());
    }
    std::fprintf(stderr, "%.*s", static_cast<int>(usage.size()), usage.data());
    return 2;
}

}  // namespace glimmer::devtools
