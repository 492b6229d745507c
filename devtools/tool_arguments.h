// The level tools' arguments: the one reader of the whole numbers their options take, and the
// one way a tool refuses what it was given.
#pragma once

#include <optional>
#include <string_view>

namespace glimmer::devtools {

// The decimal whole number the text is, when it lies from lo to hi; nothing for any other text
// (blanks, a '+', anything after the digits, a number too large for any range).
std::optional<long long> WholeNumber(std::string_view text, long long lo, long long hi);

// Says on standard error what is wrong ("TOOL: why", left out when why is empty) and how the
// tool is called (usage, ending in a line feed); gives the tools' exit code for bad arguments.
int RefuseArguments(std::string_view tool, std::string_view why, std::string_view usage);

}  // namespace glimmer::devtools
