// Floating-point numbers in text, read and written alike on every build: not every standard
// library this game builds with has from_chars and to_chars for floats yet.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The whole text as a finite decimal float ("-1.5", ".5", "2e3"), read as std::from_chars
// reads it: no sign but '-', no blanks, no hexadecimal. Refuses infinities, NaNs, numbers past
// float's range and nonzero numbers too small for it; out keeps its value then. The same
// for a double, within double's range.
bool ParseFiniteFloat(std::string_view text, float& out);
bool ParseFiniteFloat(std::string_view text, double& out);

// The shortest decimal text that reads back as the same float.
void AppendFloat(std::string& out, float value);

// The same two without <charconv>'s floats. The builds whose library has them use them; the
// others use these, which the tests hold to the same results.
namespace portable {
bool ParseFiniteFloat(std::string_view text, float& out);
bool ParseFiniteFloat(std::string_view text, double& out);
void AppendFloat(std::string& out, float value);
}  // namespace portable

}  // namespace engine
