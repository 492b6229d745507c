#include "level/text_map.h"

#include <cmath>

#include "engine/base/base.h"

namespace glimmer {
namespace {

std::vector<std::string_view> Split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    for (;;) {
        size_t end = text.find(at, begin);
        parts.push_back(text.substr(begin, end == std::string_view::npos ? end : end - begin));
        if (end == std::string_view::npos) return parts;
        begin = end + 1;
    }
}

// With a bracket first, the first and last characters go (the text is taken to end with ")").
std::string_view VectorBody(std::string_view data) {
    if (!data.starts_with('(')) return data;
    return data.size() < 2 ? std::string_view() : data.substr(1, data.size() - 2);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// A decimal float with optional sign and exponent, blanks around it allowed. Infinities, NaNs
// and numbers past float's range are refused: they would put a piece nowhere.
bool ReadFloat(std::string_view text, float& out) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    return engine::ParseFiniteFloat(text, out);
}

}  // namespace

size_t TextMapVectorParts(std::string_view data) {
    return Split(VectorBody(data), ',').size();
}

engine::Vector3 StringToVector3(std::string_view data) {
    std::vector<std::string_view> parts = Split(VectorBody(data), ',');
    float xyz[3] = {0, 0, 0};
    bool failed = false;
    for (size_t i = 0; i < 3 && i < parts.size(); ++i) {
        if (!ReadFloat(parts[i], xyz[i])) {
            xyz[i] = 0;
            failed = true;
        }
    }
    if (failed) engine::Log::Error("float parse fail " + std::string(data));
    return {xyz[0], xyz[1], xyz[2]};
}

TextMap ParseTextMap(std::string_view text, std::string_view mapName) {
    TextMap map;
    auto refuse = [&](int number, std::string_view why) {
        map.errors.push_back(std::string(mapName) + " line " + std::to_string(number) + ": " +
                             std::string(why));
    };
    engine::LineReader lines(text);
    for (std::string_view line; lines.Next(line);) {
        const int number = static_cast<int>(lines.number());
        // A final line feed ends the last line; it does not begin an empty one.
        if (line.empty() && lines.atEnd() && number > 1) break;
        if (line.empty()) {
            refuse(number, "empty line");
            continue;
        }
        std::vector<std::string_view> fields = Split(line, '|');
        if (fields.size() < 4) {
            refuse(number, "fewer than four fields (name|position|rotation|scale)");
            continue;
        }
        bool complete = true;
        for (size_t f = 1; f < 4 && complete; ++f) {
            if (TextMapVectorParts(fields[f]) < 3) {
                refuse(number, "a vector of fewer than three parts: " + std::string(fields[f]));
                complete = false;
            }
        }
        if (!complete) continue;
        map.lines.push_back({number, std::string(fields[0]), StringToVector3(fields[1]),
                             StringToVector3(fields[2]), StringToVector3(fields[3])});
    }
    return map;
}

}  // namespace glimmer
