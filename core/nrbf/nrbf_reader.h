// Reads an MS-NRBF stream that holds exactly one object of a class with primitive members.
// Pure: bytes in, the object or the reason it is not one out. Not a general object-graph
// reader: references to other objects, arrays and nested classes are refused.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/nrbf/nrbf_types.h"

namespace glimmer::nrbf {

struct ReadResult {
    std::optional<ClassObject> object;
    std::string error;  // why there is no object; empty when there is one
};

// Accepts the header, any library records, one class record (with or without member types,
// of a user or the system library), the member values, the message end and nothing after.
ReadResult ReadClassObject(std::span<const std::uint8_t> bytes);

}  // namespace glimmer::nrbf
