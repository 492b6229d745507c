// The writer: little-endian fields, strings with a 7-bit length prefix.
#include "core/nrbf/nrbf_writer.h"

#include <cstring>

#include "engine/base/base.h"

namespace glimmer::nrbf {
namespace {

// BinaryFormatter numbers the root object 1 and its library 2; the header names the root.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kLibraryId = 2;

// Growing byte buffer whose methods append at the end, so the order of calls is the order of bytes
// in the stream.
class Out {
  public:
    void Byte(std::uint8_t b) { bytes_.push_back(b); }
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    // Shifting the unsigned copy puts the low byte first whatever the host's byte order; -1
    // becomes FF FF FF FF.
    void Int32(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void String(std::string_view s) {
        auto length = static_cast<std::uint32_t>(s.size());
        // Seven bits go out per byte, lowest first, with the high bit set while more follow:
        // length 300 gives AC 02. The body runs once even for an empty string, which is written as
        // a single 0.
        do {
            std::uint8_t low = length & 0x7F;
            length >>= 7;
            Byte(length ? (low | 0x80) : low);
        } while (length);
        bytes_.insert(bytes_.end(), s.begin(), s.end());
    }
    // Writes the bare value with no type code, so the class record must already have stated the
    // type.
    void Value(const PrimitiveValue& value) {
        if (auto* b = std::get_if<bool>(&value)) {
            Byte(*b ? 1 : 0);
        } else if (auto* i = std::get_if<std::int32_t>(&value)) {
            Int32(*i);
        } else {
            Int32(
                static_cast<std::int32_t>(engine::BitCast<std::uint32_t>(std::get<float>(value))));
        }
    }
    // Moves the buffer out, so call it last.
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::vector<std::uint8_t> WriteClassObject(std::string_view libraryName, std::string_view className,
                                           const std::vector<WrittenMember>& members) {
    Out out;
    out.Record(RecordType::SerializedStreamHeader);
    out.Int32(kRootId);
    out.Int32(kHeaderId);
    out.Int32(1);  // major version
    out.Int32(0);  // minor version

    out.Record(RecordType::BinaryLibrary);
    out.Int32(kLibraryId);
    out.String(libraryName);

    out.Record(RecordType::ClassWithMembersAndTypes);
    out.Int32(kRootId);
    out.String(className);
    out.Int32(static_cast<std::int32_t>(members.size()));
    for (const auto& m : members) out.String(m.name);
    // Every binary type code precedes the first primitive type code, so these two loops cannot be
    // merged.
    for (std::size_t i = 0; i < members.size(); ++i)
        out.Byte(static_cast<std::uint8_t>(BinaryType::Primitive));
    for (const auto& m : members) out.Byte(static_cast<std::uint8_t>(TypeOf(m.value)));
    out.Int32(kLibraryId);

    // Values are matched to names and types by position alone; all the loops must walk members in
    // the same order.
    for (const auto& m : members) out.Value(m.value);
    out.Record(RecordType::MessageEnd);
    return out.Take();
}

}  // namespace glimmer::nrbf
