// Writes one object of a class with primitive members as a complete MS-NRBF stream, in the
// form BinaryFormatter gives such an object.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/nrbf/nrbf_types.h"

namespace glimmer::nrbf {

// Header, library record, ClassWithMembersAndTypes record, the values, message end.
std::vector<std::uint8_t> WriteClassObject(std::string_view libraryName, std::string_view className,
                                           const std::vector<WrittenMember>& members);

}  // namespace glimmer::nrbf
