/*
 * Holds the numbers of a save record to the limits in kSaveDataRanges. ClampToRanges walks the
 * table, looks up each field's member pointer by name and visits it, and the overloads of Clamped
 * and Shown then treat it as a float or an integer. The record is changed in place, and the
 * changes come back as text.
 */
#include "core/save_data_ranges.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <variant>

namespace glimmer {
namespace {

std::string Shown(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string Shown(std::int32_t value) {
    return std::to_string(value);
}

// The value in range, or itself when it is in range already.
float Clamped(float value, const SaveDataRange& range, float fallback) {
    // A NaN compares false with both limits, so without this test it would pass through unchanged.
    if (std::isnan(value)) return fallback;
    if (value < range.min) return range.min;
    if (value > range.max) return range.max;
    return value;
}

// The unnamed parameter lets the visitor call both overloads alike; an integer has no NaN to
// replace.
std::int32_t Clamped(std::int32_t value, const SaveDataRange& range, std::int32_t) {
    const auto min = static_cast<std::int32_t>(range.min);
    const auto max = static_cast<std::int32_t>(range.max);
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

}  // namespace

const SaveDataRange& RangeOf(std::string_view name) {
    for (const SaveDataRange& range : kSaveDataRanges) {
        if (range.name == name) return range;
    }
    std::abort();  // a name outside the table is a mistake in the code, found by any test
}

std::vector<std::string> ClampToRanges(SaveDataPart& record) {
    static const SaveDataPart defaults;
    std::vector<std::string> changed;
    for (const SaveDataRange& range : kSaveDataRanges) {
        const SaveDataField* field = FindSaveDataField(range.name);
        std::visit(
            [&](auto member) {
                auto& value = record.*member;
                if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(value)>, bool>) {
                    const auto in = Clamped(value, range, defaults.*member);
                    // A NaN is unequal to the default that replaces it, so that change is reported
                    // too.
                    if (in == value) return;
                    changed.push_back(std::string(range.name) + " " + Shown(value) + " -> " +
                                      Shown(in));
                    value = in;
                }
            },
            field->member);
    }
    return changed;
}

}  // namespace glimmer
