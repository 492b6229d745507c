/*
 * Turns text into finite floats and floats into short text, in two ways that share one contract. A
 * library feature test picks at compile time whether Read and Write use from_chars and to_chars or
 * forward to the portable functions, which are built in either case. The portable parser checks
 * the grammar by hand before it converts, because strtof and strtod also take blanks, '+',
 * hexadecimal and "inf". A refused text leaves the caller's value as it was.
 */
#include "engine/base/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <type_traits>

namespace engine {
namespace portable {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips a run of digits; says whether any was nonzero through `nonzero`.
size_t SkipDigits(std::string_view text, size_t at, bool& nonzero) {
    while (at < text.size() && IsDigit(text[at])) {
        if (text[at] != '0') nonzero = true;
        ++at;
    }
    return at;
}

// The grammar from_chars accepts for a finite number, over the whole text; the number
// itself, converted by strtof or strtod.
template <class T>
bool ParseFinite(std::string_view text, T& out) {
    size_t at = text.starts_with('-') ? 1 : 0;
    bool nonzero = false;
    const size_t intStart = at;
    at = SkipDigits(text, at, nonzero);
    size_t digits = at - intStart;
    if (at < text.size() && text[at] == '.') {
        const size_t fracStart = ++at;
        at = SkipDigits(text, at, nonzero);
        digits += at - fracStart;
    }
    // Digits on either side of the point will do, so "5." and ".5" pass; "-", "." and "+1" stop
    // here with none counted.
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        bool unused = false;
        const size_t expStart = at;
        at = SkipDigits(text, at, unused);
        // An exponent mark needs digits: from_chars would read "2e" as 2 and leave the 'e' over,
        // which Read refuses as well.
        if (at == expStart) return false;
    }
    if (at != text.size()) return false;
    // The program keeps the "C" locale, so strtof reads '.' as the decimal point.
    const std::string copy(text);
    T value;
    if constexpr (std::is_same_v<T, float>) {
        value = std::strtof(copy.c_str(), nullptr);
    } else {
        value = std::strtod(copy.c_str(), nullptr);
    }
    // Out of range shows in the result: "1e999" gives infinity, and "1e-999" gives zero although a
    // nonzero digit was seen. "0e5" is a true zero and passes.
    if (!std::isfinite(value) || (value == 0 && nonzero)) return false;
    out = value;
    return true;
}

}  // namespace

bool ParseFiniteFloat(std::string_view text, float& out) {
    return ParseFinite(text, out);
}
bool ParseFiniteFloat(std::string_view text, double& out) {
    return ParseFinite(text, out);
}

void AppendFloat(std::string& out, float value) {
    char buffer[32];
    int length = 0;
    // Nine significant digits always read back as the same float; fewer often do.
    for (int precision = 1; precision <= 9; ++precision) {
        length =
            std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        // A NaN equals nothing, itself included, so non-finite values leave the loop by the first
        // test.
        if (!std::isfinite(value) || std::strtof(buffer, nullptr) == value) break;
    }
    out.append(buffer, static_cast<size_t>(length));
}

}  // namespace portable

namespace {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

template <class T>
bool Read(std::string_view text, T& out) {
    T value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use and accepts "inf" and "nan", so success
    // alone is not enough.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
    out = value;
    return true;
}

void Write(std::string& out, float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc() ? end : buffer);
}

#else

template <class T>
bool Read(std::string_view text, T& out) {
    return portable::ParseFiniteFloat(text, out);
}

void Write(std::string& out, float value) {
    portable::AppendFloat(out, value);
}

#endif

}  // namespace

bool ParseFiniteFloat(std::string_view text, float& out) {
    return Read(text, out);
}
bool ParseFiniteFloat(std::string_view text, double& out) {
    return Read(text, out);
}
void AppendFloat(std::string& out, float value) {
    Write(out, value);
}

}  // namespace engine
