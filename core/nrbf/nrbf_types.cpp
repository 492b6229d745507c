// Names and type codes of the format's primitive types.
#include "core/nrbf/nrbf_types.h"

namespace glimmer::nrbf {

// Maps a stored value to its type code by its position in the PrimitiveValue variant, and a type
// code to fixed text, so the case numbers here must follow the order of the variant's
// alternatives.
PrimitiveType TypeOf(const PrimitiveValue& value) {
    switch (value.index()) {
        case 0:
            return PrimitiveType::Boolean;
        case 1:
            return PrimitiveType::Int32;
        // Index 2, the float. A further alternative in the variant would also land here and be
        // labelled Single until it gets its own case.
        default:
            return PrimitiveType::Single;
    }
}

// Returns string literals, so callers need not free or copy them.
const char* Name(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        case PrimitiveType::Null:
            return "Null";
        case PrimitiveType::String:
            return "String";
    }
    // Reached only by a number cast to the enum that matches no enumerator, such as 4.
    return "unknown";
}

}  // namespace glimmer::nrbf
