// The reader: a bounds-checked cursor and the record sequence of a one-object stream.
#include "core/nrbf/nrbf_reader.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/base/base.h"
#include "engine/base/utf8.h"

namespace glimmer::nrbf {
namespace {

// Carries a refusal from any depth of the reader up to ReadClassObject, which turns its text into
// the result's error. Exceptions of other types are not caught there.
struct Reject : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Str(long long v) {
    return std::to_string(v);
}

// Moves forward only. Fixed-size reads go through Need and string contents are checked against
// left(), so the position never passes the end and the subtraction in left() cannot wrap. The
// bytes are borrowed, not copied: they must outlive the cursor.
class Cursor {
  public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return pos_; }
    std::size_t left() const { return bytes_.size() - pos_; }

    void Need(std::size_t n, std::string_view what) const {
        // Compared with what is left rather than by adding n to the position, a sum that could
        // overflow for a huge n.
        if (left() < n) {
            throw Reject("truncated: " + std::string(what) + " at offset " +
                         Str(static_cast<long long>(pos_)) + " needs " +
                         Str(static_cast<long long>(n)) + " bytes, " +
                         Str(static_cast<long long>(left())) + " left");
        }
    }
    void Skip(std::size_t n, std::string_view what) {
        Need(n, what);
        pos_ += n;
    }
    std::uint8_t Byte(std::string_view what) {
        Need(1, what);
        return bytes_[pos_++];
    }
    std::uint32_t UInt32(std::string_view what) {
        Need(4, what);
        std::uint32_t v = 0;
        // Lowest byte first, whatever the machine's own byte order: 2C 01 00 00 gives 0x2C + (0x01
        // << 8) = 300. The widening to 32 bits before the shift keeps the top byte out of the sign
        // bit of an int.
        for (int i = 0; i < 4; ++i) v |= std::uint32_t{bytes_[pos_++]} << (8 * i);
        return v;
    }
    std::int32_t Int32(std::string_view what) { return static_cast<std::int32_t>(UInt32(what)); }

    // A LengthPrefixedString: 1 to 5 bytes of 7-bit length groups, then UTF-8 bytes.
    std::string String(std::string_view what) {
        const std::size_t start = pos_;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t b = Byte(what);
            // Four groups have already given 28 bits, so the fifth byte may add only 3 more, for a
            // largest length of 0x7FFFFFFF. The mask also refuses a set continuation bit here,
            // which is what ends the loop after five bytes at the latest.
            if (i == 4 && (b & 0xF8)) {
                throw Reject("malformed length of " + std::string(what) + " at offset " +
                             Str(static_cast<long long>(start)));
            }
            // The lowest group comes first: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
            length |= std::uint32_t{b & 0x7Fu} << (7 * i);
            if (!(b & 0x80)) break;
        }
        // Checked before the string is built, so a damaged length cannot cause a large allocation
        // or a read past the end.
        if (length > left()) {
            throw Reject("length " + Str(length) + " of " + std::string(what) + " at offset " +
                         Str(static_cast<long long>(start)) + " runs past the end of the file (" +
                         Str(static_cast<long long>(left())) + " bytes left)");
        }
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return s;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

bool IsValuePrimitive(std::uint8_t code) {
    // 4 is unused; Null and String are not values of a primitive member.
    return code >= 1 && code <= 16 && code != 4;
}

PrimitiveType ReadPrimitiveCode(Cursor& in, const std::string& member) {
    std::uint8_t code = in.Byte("primitive type of " + member);
    if (!IsValuePrimitive(code)) {
        throw Reject("member " + member + " has primitive type code " + Str(code) +
                     ", which is no value type");
    }
    // Cast only after the check, so ReadPrimitive is never handed a code outside the value types.
    return static_cast<PrimitiveType>(code);
}

// Reads one primitive value; keeps it when the game has a use for its type.
std::optional<PrimitiveValue> ReadPrimitive(Cursor& in, PrimitiveType type,
                                            const std::string& member) {
    const std::string what = "value of " + member;
    switch (type) {
        case PrimitiveType::Boolean:
            // Any byte other than zero counts as true.
            return PrimitiveValue{in.Byte(what) != 0};
        case PrimitiveType::Int32:
            return PrimitiveValue{in.Int32(what)};
        case PrimitiveType::Single:
            // The four bytes are the float's bit pattern, not a number to convert: 00 00 C0 3F is
            // read as 0x3FC00000, which is 1.5f.
            return PrimitiveValue{engine::BitCast<float>(in.UInt32(what))};
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            in.Skip(1, what);
            break;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            in.Skip(2, what);
            break;
        case PrimitiveType::UInt32:
            in.Skip(4, what);
            break;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            in.Skip(8, what);
            break;
        case PrimitiveType::Decimal:
            // A decimal is stored as length-prefixed text, so its size is not fixed as it is for
            // the other numbers; the text is read only to get past it.
            in.String(what);
            break;
        case PrimitiveType::Char: {
            // One UTF-8 encoded character: its lead byte gives its length.
            int length = engine::Utf8SequenceLength(in.Byte(what));
            if (length == 0)
                throw Reject("member " + member + " holds a malformed UTF-8 character");
            // The lead byte is already consumed, so only the rest is skipped: nothing for a
            // one-byte character, two bytes for a three-byte one.
            in.Skip(static_cast<std::size_t>(length - 1), what);
            break;
        }
        case PrimitiveType::Null:
        case PrimitiveType::String:
            break;  // refused by ReadPrimitiveCode
    }
    // Empty means passed over, not absent: the cursor stands just behind the value, so the next
    // member is read from the right place.
    return std::nullopt;
}

// What the type section says about one member. The primitive type is set only when the type is
// Primitive; for a primitive array the element type is read and dropped.
struct Declared {
    BinaryType type;
    std::optional<PrimitiveType> primitive;  // for Primitive members
};

Declared ReadDeclaredType(std::uint8_t code, Cursor& in, const std::string& member) {
    // Tested before the cast, so a code above the last known type never becomes an enum value.
    if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        throw Reject("member " + member + " has unknown type code " + Str(code));
    }
    Declared d{static_cast<BinaryType>(code), std::nullopt};
    // Some types are followed by further data: an element type, a class name, or a class name with
    // a library id. It has to be consumed even where nothing uses it, or the next member's data
    // would be read from the wrong offset.
    switch (d.type) {
        case BinaryType::Primitive:
            d.primitive = ReadPrimitiveCode(in, member);
            break;
        case BinaryType::PrimitiveArray:
            ReadPrimitiveCode(in, member);
            break;
        case BinaryType::SystemClass:
            in.String("class name of " + member);
            break;
        case BinaryType::Class:
            in.String("class name of " + member);
            in.Int32("library id of " + member);
            break;
        default:
            break;
    }
    return d;
}

// Reads one stream, front to back: header, libraries, the class record with its values, message
// end. Library names and the current run of nulls are kept as state between the steps. Nothing
// rewinds the cursor, so Read works once per reader.
class StreamReader {
  public:
    explicit StreamReader(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    ClassObject Read() {
        const std::int32_t rootId = ReadHeader();
        std::uint8_t record = in_.Byte("record type");
        // Libraries have to be collected before the class, which names its library by id and is
        // refused if that id is unknown. There may be none, as a system class needs no library.
        while (record == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
            ReadLibrary();
            record = in_.Byte("record type");
        }
        ClassObject object = ReadClass(record, rootId);
        std::uint8_t end = in_.Byte("message end");
        if (end != static_cast<std::uint8_t>(RecordType::MessageEnd)) {
            throw Reject("expected the message end after the values, found record type " +
                         Str(end));
        }
        // The message end must be the last byte, so a stream with anything appended is refused as
        // a whole.
        if (in_.left() != 0) {
            throw Reject(Str(static_cast<long long>(in_.left())) + " bytes follow the message end");
        }
        return object;
    }

  private:
    std::int32_t ReadHeader() {
        std::uint8_t first = in_.Byte("header");
        if (first != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            throw Reject("not an MS-NRBF stream: it starts with record type " + Str(first) +
                         " instead of the header (0)");
        }
        std::int32_t rootId = in_.Int32("root id");
        // Nothing depends on the header id; it is read only to reach the version numbers behind
        // it.
        in_.Int32("header id");
        std::int32_t major = in_.Int32("major version");
        std::int32_t minor = in_.Int32("minor version");
        if (major != 1 || minor != 0) {
            throw Reject("not an MS-NRBF stream: format version " + Str(major) + "." + Str(minor) +
                         " instead of 1.0");
        }
        return rootId;
    }

    void ReadLibrary() {
        std::int32_t id = in_.Int32("library id");
        std::string name = in_.String("library name");
        // emplace leaves an existing entry alone and reports false, which is how a repeated id is
        // noticed.
        if (!libraries_.emplace(id, std::move(name)).second) {
            throw Reject("library id " + Str(id) + " is defined twice");
        }
    }

    ClassObject ReadClass(std::uint8_t record, std::int32_t rootId) {
        const auto type = static_cast<RecordType>(record);
        // The four accepted class records differ in two independent ways. A typed one has a
        // section of member types ahead of its values; a system one has no library id. The steps
        // below are switched by these two flags.
        const bool typed = type == RecordType::ClassWithMembersAndTypes ||
                           type == RecordType::SystemClassWithMembersAndTypes;
        const bool system = type == RecordType::SystemClassWithMembers ||
                            type == RecordType::SystemClassWithMembersAndTypes;
        if (!typed && type != RecordType::ClassWithMembers &&
            type != RecordType::SystemClassWithMembers) {
            throw Reject("expected a class record, found record type " + Str(record));
        }

        ClassObject object;
        std::int32_t objectId = in_.Int32("object id");
        object.className = in_.String("class name");
        std::int32_t count = in_.Int32("member count");
        // Every member takes at least one byte for its name, so a count past that is damage.
        if (count < 0 || static_cast<std::size_t>(count) > in_.left()) {
            throw Reject("member count " + Str(count) + " runs past the end of the file");
        }
        // Safe to size only after the check above: a damaged count of two billion is refused there
        // instead of being allocated here.
        object.members.resize(static_cast<std::size_t>(count));
        for (auto& m : object.members) m.name = in_.String("member name");
        RefuseDuplicateNames(object.members);

        std::vector<Declared> declared;
        if (typed) {
            std::vector<std::uint8_t> codes(object.members.size());
            // The stream holds the type codes of all members first and only then their further
            // data, so these two loops cannot be merged into one.
            for (auto& c : codes) c = in_.Byte("member type");
            declared.reserve(codes.size());
            for (std::size_t i = 0; i < codes.size(); ++i) {
                declared.push_back(ReadDeclaredType(codes[i], in_, object.members[i].name));
            }
        }
        if (!system) {
            // The library id stands between the type section and the first value, so it must be
            // read at this point, before any member's value.
            std::int32_t libraryId = in_.Int32("library id");
            auto it = libraries_.find(libraryId);
            if (it == libraries_.end()) {
                throw Reject("the class names library id " + Str(libraryId) +
                             ", which no library record defines");
            }
            object.libraryName = it->second;
        }
        if (objectId != rootId) {
            throw Reject("the header's root id " + Str(rootId) + " does not name the object (id " +
                         Str(objectId) + ")");
        }

        for (std::size_t i = 0; i < object.members.size(); ++i) {
            ReadMember& m = object.members[i];
            // A declared primitive is stored as the bare value, with no record type byte in front;
            // every other member starts with a record. The typed test must come first, because the
            // list of declared types is empty for an untyped class.
            if (typed && declared[i].type == BinaryType::Primitive) {
                // Set even when the value is not kept: a Double member ends with its type known
                // and its value empty.
                m.type = declared[i].primitive;
                m.value = ReadPrimitive(in_, *m.type, m.name);
            } else {
                ReadValueRecord(m, /*typeFromRecord=*/!typed);
            }
        }
        // Each null of a run has to fall on a member. With a run of 5 starting at the last member,
        // 4 are still pending here and the stream is refused.
        if (nullsPending_ > 0) {
            throw Reject("a run of nulls covers " + Str(nullsPending_) +
                         " members more than the class has");
        }
        return object;
    }

    static void RefuseDuplicateNames(const std::vector<ReadMember>& members) {
        std::vector<std::string_view> names;
        names.reserve(members.size());
        for (const auto& m : members) names.push_back(m.name);
        // Sorting brings equal names side by side, so one pass over neighbours finds a repeat.
        // Only the views are sorted; the members keep the stream's order, which their values are
        // matched by.
        std::sort(names.begin(), names.end());
        auto twice = std::adjacent_find(names.begin(), names.end());
        if (twice != names.end()) throw Reject("member " + std::string(*twice) + " appears twice");
    }

    // A member without a declared primitive type holds a record of its own. Only values that
    // stand alone are taken: primitives, strings and nulls.
    void ReadValueRecord(ReadMember& m, bool typeFromRecord) {
        // A member inside a run of nulls has no bytes of its own, so nothing may be read for it. A
        // run of 3 leaves 2 pending after its first member, and the next two members that come
        // here use them up. Members with a declared primitive type do not come here and leave the
        // run as it is.
        if (nullsPending_ > 0) {
            --nullsPending_;
            return;
        }
        std::uint8_t record = in_.Byte("value record of " + m.name);
        switch (static_cast<RecordType>(record)) {
            case RecordType::MemberPrimitiveTyped: {
                PrimitiveType type = ReadPrimitiveCode(in_, m.name);
                auto value = ReadPrimitive(in_, type, m.name);
                // In a typed record the declared type (not a primitive) is the member's type.
                if (typeFromRecord) {
                    m.type = type;
                    m.value = value;
                }
                return;
            }
            case RecordType::BinaryObjectString:
                // The id and the text are consumed and dropped: a string member appears in the
                // result by name, with neither type nor value.
                in_.Int32("string id of " + m.name);
                in_.String("string value of " + m.name);
                return;
            case RecordType::ObjectNull:
                return;
            case RecordType::ObjectNullMultiple256:
                StartNullRun(in_.Byte("null count of " + m.name), m.name);
                return;
            case RecordType::ObjectNullMultiple:
                StartNullRun(in_.Int32("null count of " + m.name), m.name);
                return;
            // These records are valid in the format but bring in or point to other objects. They
            // are listed apart from the default only to give a more precise message; both cases
            // refuse the stream.
            case RecordType::MemberReference:
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryArray:
                throw Reject("member " + m.name + " holds another object (record type " +
                             Str(record) + "); only primitive members are read");
            default:
                throw Reject("member " + m.name + " has a value of record type " + Str(record) +
                             ", which no member value can be");
        }
    }

    // The count is 64 bits wide so that the one-byte and the signed four-byte forms both fit
    // unchanged. Zero and negative counts are refused, so the pending number never falls below
    // zero; a count of 1 leaves nothing pending.
    void StartNullRun(std::int64_t count, const std::string& member) {
        if (count < 1)
            throw Reject("member " + member + " starts a run of " + Str(count) + " nulls");
        nullsPending_ = count - 1;  // this member is the first of the run
    }

    Cursor in_;
    std::map<std::int32_t, std::string> libraries_;
    // How many further members the current run of nulls still covers; 0 outside a run.
    std::int64_t nullsPending_ = 0;
};

}  // namespace

// Gives either the complete object with an empty error or no object with the reason. A refusal
// halfway discards the members read so far, so a caller never sees a partly filled object.
ReadResult ReadClassObject(std::span<const std::uint8_t> bytes) {
    try {
        return {StreamReader(bytes).Read(), {}};
    } catch (const Reject& reject) {
        return {std::nullopt, reject.what()};
    }
}

}  // namespace glimmer::nrbf
