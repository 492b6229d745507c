// The pieces of the .NET Remoting Binary Format (MS-NRBF) that a class of primitive members
// needs: record and type codes, and one class object as the reader and writer see it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace glimmer::nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// The primitive values the game stores; other primitives are read past, never kept.
using PrimitiveValue = std::variant<bool, std::int32_t, float>;

PrimitiveType TypeOf(const PrimitiveValue& value);
const char* Name(PrimitiveType type);

// A member to write: its name and value (the value's type names the member's type).
struct WrittenMember {
    std::string name;
    PrimitiveValue value;
};

// A member as read. `type` is set when the member holds a primitive whose type the stream
// states; `value` is set when that type is Boolean, Int32 or Single.
struct ReadMember {
    std::string name;
    std::optional<PrimitiveType> type;
    std::optional<PrimitiveValue> value;
};

// The one object of a stream: its class, the library the class lives in (empty for a class
// of the system library) and its members in stream order.
struct ClassObject {
    std::string libraryName;
    std::string className;
    std::vector<ReadMember> members;
};

}  // namespace glimmer::nrbf
