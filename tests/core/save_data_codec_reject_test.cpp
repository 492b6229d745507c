// What the save record's reader refuses, and that it says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/save_data_codec.h"
#include "support/nrbf_stream.h"

namespace {

using glimmer::DecodeSaveData;
using glimmer::EncodeSaveData;
using glimmer::SaveDataPart;
using namespace testing_support;

// The base that the cases alter. They reach members by position: 0 is version, 1 is levelIndex, 2
// is hadHurt.
StreamClass Valid() {
    StreamClass c;
    c.members = {Int32Member("version", 2), Int32Member("levelIndex", 4),
                 BoolMember("hadHurt", true)};
    return c;
}

// Offsets in the stream of Valid(): 17 header bytes, the library record of 19 bytes, then the
// class record whose member count follows its type, object id and 13-byte name.
constexpr std::size_t kLibraryRecord = 17;
// The name's 13 bytes are one length byte and the 12 letters of SaveDataPart, so the count starts
// at 17 + 19 + 1 + 4 + 13 = 54.
constexpr std::size_t kMemberCount = kLibraryRecord + 19 + 1 + 4 + 13;

TEST(SaveDataCodecReject, EachFaultIsRefusedWithItsReason) {
    // bytes is a function, so a stream is built when its case runs. reason is a part of the
    // expected message, not the whole of it.
    struct Case {
        const char* what;
        std::function<Bytes()> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"wrong magic",
         [] {
             auto b = BuildStream(Valid());
             b[0] = 0x01;
             return b;
         },
         "not an MS-NRBF stream"},
        {"other format version",
         [] {
             auto b = BuildStream(Valid());
             // The header is a type byte, two 4-byte ids and the major and minor version. Byte 1 +
             // 4 + 4 = 9 is the low byte of the major version, hence 2.0.
             b[9] = 2;
             return b;
         },
         "format version 2.0"},
        {"array instead of class",
         [] {
             auto c = Valid();
             c.recordType = 7;
             return BuildStream(c);
         },
         "expected a class record, found record type 7"},
        {"class with id",
         [] {
             auto c = Valid();
             c.recordType = 1;
             return BuildStream(c);
         },
         "expected a class record"},
        {"another class",
         [] {
             auto c = Valid();
             // The name begins with the right one, so comparing just a prefix would let it
             // through.
             c.className = "SaveDataPart2";
             return BuildStream(c);
         },
         "class SaveDataPart2, not SaveDataPart"},
        {"Int32 member stored as Single",
         [] {
             auto c = Valid();
             // The value is still 4; the stored type alone decides, and no conversion is tried.
             c.members[1] = SingleMember("levelIndex", 4.0f);
             return BuildStream(c);
         },
         "member levelIndex is stored as Single, not Int32"},
        {"Boolean member stored as Int32",
         [] {
             auto c = Valid();
             c.members[2] = Int32Member("hadHurt", 1);
             return BuildStream(c);
         },
         "member hadHurt is stored as Int32, not Boolean"},
        {"known member as a string",
         [] {
             auto c = Valid();
             // A string record: type 6, object id 3 in four little-endian bytes, then the text
             // with its length.
             Bytes s{6, 3, 0, 0, 0};
             AppendString(s, "2");
             c.members[0] = {"version", {1}, s};
             return BuildStream(c);
         },
         "member version is stored as not a primitive, not Int32"},
        {"known member boxed in an Object",
         [] {
             auto c = Valid();
             // The value is a record of type 8 that carries its own primitive type, 8 for Int32,
             // and the value 2. Type and value would suit the member, but the Object wrapping is
             // refused.
             c.members[0] = {"version", {2}, {8, 8, 2, 0, 0, 0}};
             return BuildStream(c);
         },
         "member version is stored as not a primitive"},
        {"library name longer than the file",
         [] {
             auto b = BuildStream(Valid());
             // The name's length byte follows the record's type byte and 4-byte id. 0x7F claims
             // 127 bytes, more than the stream has left.
             b[kLibraryRecord + 5] = 0x7F;
             return b;
         },
         "runs past the end of the file"},
        {"length prefix of six bytes",
         [] {
             auto c = Valid();
             // Without library records the class record follows the header directly, so its name
             // length lies at 17 + 1 + 4 = 22.
             c.libraries = {};
             auto b = BuildStream(c);
             // The class name's length: five bytes that all say "more".
             const std::size_t at = 17 + 5;
             // Four bytes go in before the old length byte, which then moves to at + 4 and is
             // overwritten. All five have the top bit set, so a sixth would have to follow, but
             // five groups of seven bits already cover a 32-bit length.
             b.insert(b.begin() + at, {0x80, 0x80, 0x80, 0x80});
             b[at + 4] = 0x81;
             return b;
         },
         "malformed length of class name"},
        {"member count past the end",
         [] {
             auto b = BuildStream(Valid());
             // Counts are little-endian, so this is the top byte: 3 becomes 0x7F000003, which is
             // 2130706435. The count has to be refused by comparing it with the bytes left, before
             // anything is sized by it.
             b[kMemberCount + 3] = 0x7F;
             return b;
         },
         "member count 2130706435 runs past the end"},
        {"negative member count",
         [] {
             auto b = BuildStream(Valid());
             // Four bytes of 0xFF read as the signed value -1; the count must be checked below as
             // well as above.
             std::fill_n(b.begin() + kMemberCount, 4, 0xFF);
             return b;
         },
         "member count -1"},
        {"undefined library",
         [] {
             auto c = Valid();
             c.libraryId = 9;
             return BuildStream(c);
         },
         "library id 9, which no library record defines"},
        {"library defined twice",
         [] {
             auto c = Valid();
             c.libraries = {{2, "a"}, {2, "b"}};
             return BuildStream(c);
         },
         "library id 2 is defined twice"},
        {"root is some other object",
         [] {
             auto c = Valid();
             c.rootId = 2;
             return BuildStream(c);
         },
         "root id 2 does not name the object"},
        {"member appears twice",
         [] {
             auto c = Valid();
             // The type is right and the value differs from the first one, so neither the first
             // nor the last entry may silently win.
             c.members.push_back(Int32Member("levelIndex", 5));
             return BuildStream(c);
         },
         "member levelIndex appears twice"},
        {"unknown member type code",
         [] {
             auto c = Valid();
             // An added member is its name, its type bytes and its value bytes. Type codes run
             // from 0 to 7, so 8 is the first unknown one.
             c.members.push_back({"x", {8}, {}});
             return BuildStream(c);
         },
         "unknown type code 8"},
        {"primitive member of type String",
         [] {
             auto c = Valid();
             // Code 0 says primitive and 18 says String, which the format lists among the
             // primitive types although it has no fixed-size value to read.
             c.members.push_back({"x", {0, 18}, {0}});
             return BuildStream(c);
         },
         "no value type"},
        {"reference to another object",
         [] {
             auto c = Valid();
             // The type bytes say class X from library 2, and the value is a reference record,
             // type 9, to object 2. The member is not one the save record knows, but it is refused
             // all the same.
             c.members.push_back({"x", {4, 1, 'X', 2, 0, 0, 0}, {9, 2, 0, 0, 0}});
             return BuildStream(c);
         },
         "member x holds another object"},
        {"null run past the last member",
         [] {
             auto c = Valid();
             // Record 13 stands for a run of nulls, here three. One member is left to fill, so the
             // run covers two too many.
             c.members.push_back({"x", {1}, {13, 3}});
             return BuildStream(c);
         },
         "covers 2 members more"},
        {"empty null run",
         [] {
             auto c = Valid();
             // A run of zero would fill no member, so the reader would not move on to the next
             // one.
             c.members.push_back({"x", {1}, {13, 0}});
             return BuildStream(c);
         },
         "run of 0 nulls"},
        {"malformed UTF-8 char",
         [] {
             auto c = Valid();
             // The type bytes say primitive Char, which is stored as UTF-8, and 0xFF can never
             // occur in UTF-8.
             c.members.push_back({"x", {0, 3}, {0xFF}});
             return BuildStream(c);
         },
         "malformed UTF-8"},
        {"no message end",
         [] {
             auto b = BuildStream(Valid());
             // The last byte is the message end record. Replacing it keeps the length right, so
             // this is a wrong record and not a cut stream.
             b.back() = 12;
             return b;
         },
         "expected the message end"},
        {"bytes after the message end",
         [] {
             auto b = BuildStream(Valid());
             b.push_back(0);
             return b;
         },
         "1 bytes follow the message end"},
    };
    for (const auto& test : cases) {
        // A refusal has two sides: no record is returned, and the error names the cause.
        auto decoded = DecodeSaveData(test.bytes());
        EXPECT_FALSE(decoded.record) << test.what;
        EXPECT_NE(decoded.error.find(test.reason), std::string::npos)
            << test.what << ": got \"" << decoded.error << "\"";
    }
}

TEST(SaveDataCodecReject, EveryTruncationIsRefused) {
    const Bytes whole = EncodeSaveData(SaveDataPart{});
    // Starts with an empty input and stops one byte short of the whole stream, so each length
    // tried is a real cut.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        auto decoded = DecodeSaveData(part);
        EXPECT_FALSE(decoded.record) << "cut at " << length;
        // A cut inside a string or list shows as a length past the end, anywhere else as such.
        const bool saysCut = decoded.error.find("truncated") != std::string::npos ||
                             decoded.error.find("past the end of the file") != std::string::npos;
        EXPECT_TRUE(saysCut) << "cut at " << length << ": got \"" << decoded.error << "\"";
    }
}

}  // namespace
