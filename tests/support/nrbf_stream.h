// Builds MS-NRBF streams field by field for tests: variants of the save record that our writer
// never produces (other member orders, types, record forms, damage).
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testing_support {

using Bytes = std::vector<std::uint8_t>;

inline void Append(Bytes& out, std::initializer_list<std::uint8_t> bytes) {
    out.insert(out.end(), bytes);
}
inline void AppendText(Bytes& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}
inline void AppendInt32(Bytes& out, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}
inline void AppendSingle(Bytes& out, float v) {
    AppendInt32(out, std::bit_cast<std::int32_t>(v));
}
// A LengthPrefixedString with its 7-bit length groups.
inline void AppendString(Bytes& out, std::string_view s) {
    auto length = static_cast<std::uint32_t>(s.size());
    do {
        std::uint8_t low = length & 0x7F;
        length >>= 7;
        out.push_back(length ? (low | 0x80) : low);
    } while (length);
    AppendText(out, s);
}

// One member of a class record: its type entry (the BinaryTypeEnum code and any additional
// info) and its value exactly as the stream holds it.
struct StreamMember {
    std::string name;
    Bytes type;
    Bytes value;
};

inline StreamMember Int32Member(std::string name, std::int32_t v) {
    Bytes value;
    AppendInt32(value, v);
    return {std::move(name), {0, 8}, value};
}
inline StreamMember SingleMember(std::string name, float v) {
    Bytes value;
    AppendSingle(value, v);
    return {std::move(name), {0, 11}, value};
}
inline StreamMember BoolMember(std::string name, bool v) {
    return {std::move(name), {0, 1}, {static_cast<std::uint8_t>(v ? 1 : 0)}};
}

struct StreamClass {
    std::uint8_t recordType = 5;  // ClassWithMembersAndTypes
    std::string className = "SaveDataPart";
    std::vector<StreamMember> members;
    std::vector<std::pair<std::int32_t, std::string>> libraries{{2, "Glimmer.Tests"}};
    std::int32_t libraryId = 2;
    std::int32_t rootId = 1;
    std::int32_t objectId = 1;
};

// Header, libraries, the class record in its form, values, message end.
inline Bytes BuildStream(const StreamClass& c) {
    const bool typed = c.recordType == 4 || c.recordType == 5;
    const bool system = c.recordType == 2 || c.recordType == 4;
    Bytes out;
    Append(out, {0});
    AppendInt32(out, c.rootId);
    AppendInt32(out, -1);
    AppendInt32(out, 1);
    AppendInt32(out, 0);
    for (const auto& [id, name] : c.libraries) {
        Append(out, {12});
        AppendInt32(out, id);
        AppendString(out, name);
    }
    out.push_back(c.recordType);
    AppendInt32(out, c.objectId);
    AppendString(out, c.className);
    AppendInt32(out, static_cast<std::int32_t>(c.members.size()));
    for (const auto& m : c.members) AppendString(out, m.name);
    if (typed) {
        for (const auto& m : c.members) out.push_back(m.type.at(0));
        for (const auto& m : c.members) out.insert(out.end(), m.type.begin() + 1, m.type.end());
    }
    if (!system) AppendInt32(out, c.libraryId);
    for (const auto& m : c.members) out.insert(out.end(), m.value.begin(), m.value.end());
    Append(out, {11});
    return out;
}

}  // namespace testing_support
