// The text form of a map: one placed piece a line, "name|position|rotation|scale", each
// vector "(x,y,z)" or "x,y,z". Pure, so the fuzz target links it alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/base.h"

namespace glimmer {

// A vector of a map line. A part that cannot be read becomes 0, and the call logs
// "float parse fail " with the whole text once all three have been read. Missing parts are 0
// too; TextMapVectorParts says whether there are enough.
engine::Vector3 StringToVector3(std::string_view data);
// How many parts a vector text has (at least one).
size_t TextMapVectorParts(std::string_view data);

struct TextMapLine {
    int number = 0;  // from 1
    std::string name;
    engine::Vector3 position;
    engine::Vector3 rotation;  // Euler degrees
    engine::Vector3 scale;
};

struct TextMap {
    std::vector<TextMapLine> lines;
    // One line each for the lines that could not be read, naming the map and the line.
    std::vector<std::string> errors;
};

// mapName is what the error lines call the map ("map/3").
TextMap ParseTextMap(std::string_view text, std::string_view mapName);

}  // namespace glimmer
