// The save record's bytes: our writer against the format by hand, and what the reader accepts.
#include "core/save_data_codec.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/nrbf_stream.h"
#include "support/played_record.h"

namespace {

using glimmer::DecodeSaveData;
using glimmer::EncodeSaveData;
using glimmer::SaveDataPart;
using namespace testing_support;

// The order is the one in which the writer emits the members. ValuesRoundTrip compares bytes and
// so depends on it, and AnyNonZeroBooleanByteReadsAsTrue picks a member by its index.
std::vector<StreamMember> MembersOf(const SaveDataPart& r) {
    return {Int32Member("version", r.version),
            Int32Member("levelIndex", r.levelIndex),
            SingleMember("bgmVolume", r.bgmVolume),
            SingleMember("audVolume", r.audVolume),
            SingleMember("playerLightSize", r.playerLightSize),
            Int32Member("rememerCount", r.rememerCount),
            BoolMember("hadHurt", r.hadHurt),
            BoolMember("hadChooseLevel", r.hadChooseLevel),
            SingleMember("pledgeSpeed", r.pledgeSpeed),
            BoolMember("jumpPledge", r.jumpPledge),
            SingleMember("remererLightSize", r.remererLightSize),
            BoolMember("remererLightRandColor", r.remererLightRandColor)};
}

// A failed decode is recorded with its message and a default record is returned, since a fatal
// assertion cannot be used in a function that returns a value. The caller's comparison then still
// runs.
SaveDataPart Decoded(const Bytes& bytes) {
    auto decoded = DecodeSaveData(bytes);
    EXPECT_TRUE(decoded.record) << decoded.error;
    return decoded.record.value_or(SaveDataPart{});
}

TEST(SaveDataCodec, DefaultRecordIsTheStreamTheFormatPrescribes) {
    // The bytes are spelled out here without BuildStream, so a mistake in that helper cannot hide
    // the same mistake in the writer.
    Bytes expected;
    // SerializationHeaderRecord: type 0, root id 1, header id -1, version 1.0.
    Append(expected, {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00,
                      0x00, 0x00, 0x00, 0x00});
    // BinaryLibrary: type 12, library id 2, name of 12 bytes.
    Append(expected, {0x0C, 0x02, 0x00, 0x00, 0x00, 0x0C});
    AppendText(expected, "glimmer_game");
    // ClassWithMembersAndTypes: type 5; ClassInfo: object id 1, name, 12 members.
    Append(expected, {0x05, 0x01, 0x00, 0x00, 0x00, 0x0C});
    AppendText(expected, "SaveDataPart");
    // The member count is a four-byte little-endian integer, unlike the name lengths, which take a
    // single byte as long as they are below 128.
    Append(expected, {0x0C, 0x00, 0x00, 0x00});
    // The member names, each behind its one-byte length.
    Append(expected, {0x07}), AppendText(expected, "version");
    // The length is in hexadecimal and must equal the letters that follow: 0x0A for the 10 of
    // levelIndex, up to 0x15 for the 21 of remererLightRandColor. A wrong one would shift
    // everything behind it.
    Append(expected, {0x0A}), AppendText(expected, "levelIndex");
    Append(expected, {0x09}), AppendText(expected, "bgmVolume");
    Append(expected, {0x09}), AppendText(expected, "audVolume");
    Append(expected, {0x0F}), AppendText(expected, "playerLightSize");
    Append(expected, {0x0C}), AppendText(expected, "rememerCount");
    Append(expected, {0x07}), AppendText(expected, "hadHurt");
    Append(expected, {0x0E}), AppendText(expected, "hadChooseLevel");
    Append(expected, {0x0B}), AppendText(expected, "pledgeSpeed");
    Append(expected, {0x0A}), AppendText(expected, "jumpPledge");
    Append(expected, {0x10}), AppendText(expected, "remererLightSize");
    Append(expected, {0x15}), AppendText(expected, "remererLightRandColor");
    // MemberTypeInfo: twelve times BinaryType Primitive (0), then the PrimitiveType of each:
    // Int32 8, Single 11, Boolean 1.
    Append(expected, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The codes stand in the order of the names above: two Int32, three Single, one Int32, two
    // Boolean, then Single and Boolean twice in turn.
    Append(expected, {0x08, 0x08, 0x0B, 0x0B, 0x0B, 0x08, 0x01, 0x01, 0x0B, 0x01, 0x0B, 0x01});
    // The class's library id, 2.
    Append(expected, {0x02, 0x00, 0x00, 0x00});
    // Values, little-endian: version 2, levelIndex 0, three volumes/sizes 1.0f, rememerCount 16,
    // hadHurt true, hadChooseLevel false, pledgeSpeed 1.0f, jumpPledge false,
    // remererLightSize 1.0f, remererLightRandColor false.
    Append(expected, {0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    // 1.0f is 0x3F800000, so its lowest byte comes first: 00 00 80 3F.
    Append(expected, {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F});
    Append(expected, {0x10, 0x00, 0x00, 0x00, 0x01, 0x00});
    // The values follow each other without padding: four bytes of pledgeSpeed, one of jumpPledge,
    // four of remererLightSize, one of remererLightRandColor.
    Append(expected, {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00});
    // MessageEnd.
    Append(expected, {0x0B});

    EXPECT_EQ(EncodeSaveData(SaveDataPart{}), expected);
    // The same bytes are read back, so the reader is checked against the format too and not only
    // against our own writer.
    EXPECT_EQ(Decoded(expected), SaveDataPart{});
}

TEST(SaveDataCodec, ValuesRoundTrip) {
    SaveDataPart extremes = PlayedRecord();
    extremes.version = -1;
    extremes.levelIndex = 2147483647;
    // The smallest int is written as a subtraction because 2147483648 alone does not fit in an
    // int.
    extremes.rememerCount = -2147483647 - 1;
    extremes.bgmVolume = -0.0f;
    extremes.audVolume = 1e-40f;  // subnormal
    // Just under the largest finite float, about 3.4028e38.
    extremes.pledgeSpeed = 3.4e38f;
    for (const SaveDataPart& record : {PlayedRecord(), extremes}) {
        EXPECT_EQ(Decoded(EncodeSaveData(record)), record);
    }
    // Our writer and the hand-built stream agree on a record of other values too.
    StreamClass c;
    c.members = MembersOf(PlayedRecord());
    c.libraries = {{2, "glimmer_game"}};
    // This compares bytes, not values, so ids, library name and member order must agree as well.
    EXPECT_EQ(EncodeSaveData(PlayedRecord()), BuildStream(c));
}

TEST(SaveDataCodec, MembersAreMatchedByNameInAnyOrder) {
    StreamClass c;
    c.members = MembersOf(PlayedRecord());
    std::reverse(c.members.begin(), c.members.end());
    EXPECT_EQ(Decoded(BuildStream(c)), PlayedRecord());
    // The rotation works on the reversed list, so hadHurt, at index 5 there, comes first. The
    // result is neither the written order nor its mirror image.
    std::rotate(c.members.begin(), c.members.begin() + 5, c.members.end());
    EXPECT_EQ(Decoded(BuildStream(c)), PlayedRecord());
}

TEST(SaveDataCodec, MissingMembersKeepTheirDefaults) {
    // A record of an older version: fewer members, none of the later ones.
    StreamClass c;
    // Both version and hadHurt differ from their defaults of 2 and true, which shows they were
    // read. The version also stays 1: decoding does not raise it to the current one.
    c.members = {Int32Member("version", 1), Int32Member("levelIndex", 9),
                 BoolMember("hadHurt", false)};
    SaveDataPart expected;
    expected.version = 1;
    expected.levelIndex = 9;
    expected.hadHurt = false;
    EXPECT_EQ(Decoded(BuildStream(c)), expected);
}

TEST(SaveDataCodec, UnknownMembersAreSkippedByTheirDeclaredType) {
    // These values are built ahead because they hold text or a nested record, with a length or a
    // header of their own. A reader has to follow that inner structure to know where the value
    // ends.
    Bytes decimalText, objectString, typedInt64;
    AppendString(decimalText, "12.50");
    Append(objectString, {6, 3, 0, 0, 0});  // BinaryObjectString, object id 3
    AppendString(objectString, "微光");
    Append(typedInt64, {8, 9, 1, 2, 3, 4, 5, 6, 7, 8});  // MemberPrimitiveTyped Int64
    struct Case {
        const char* what;
        std::vector<StreamMember> extra;
    };
    // Each extra member is a name, its type bytes and its value bytes. A type starting with 0 is a
    // primitive, and the second byte says which, hence how many bytes to skip: 8 for Int64, 2 for
    // Int16. In the run of two nulls, {13, 2} stands for both s1 and s2, so s2 has no bytes and
    // the reader must carry the remaining count over to the next member.
    const Case cases[] = {
        {"Int64", {{"ticks", {0, 9}, {1, 2, 3, 4, 5, 6, 7, 8}}}},
        {"Double", {{"ratio", {0, 6}, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}}}},
        {"Int16 and Byte", {{"a", {0, 7}, {1, 2}}, {"b", {0, 2}, {0xFF}}}},
        {"Char of three UTF-8 bytes", {{"glyph", {0, 3}, {0xE5, 0x85, 0x89}}}},
        {"Decimal", {{"money", {0, 5}, decimalText}}},
        {"String", {{"name", {1}, objectString}}},
        {"null String", {{"name", {1}, {10}}}},
        {"Object holding an Int64", {{"boxed", {2}, typedInt64}}},
        {"two nulls in one run", {{"s1", {1}, {13, 2}}, {"s2", {6}, {}}}},
        {"null of a class type", {{"other", {4, 5, 'O', 't', 'h', 'e', 'r', 2, 0, 0, 0}, {10}}}},
        {"null of a system class", {{"when", {3, 4, 'D', 'a', 't', 'e'}, {10}}}},
        {"null primitive array", {{"list", {7, 8}, {14, 1, 0, 0, 0}}}},
    };
    for (const auto& test : cases) {
        StreamClass c;
        // The extras go in at index 2, between levelIndex and bgmVolume, so ten known members
        // still have to be read correctly after them.
        c.members = MembersOf(PlayedRecord());
        // In the middle, so a wrong skip misreads every value after it.
        c.members.insert(c.members.begin() + 2, test.extra.begin(), test.extra.end());
        EXPECT_EQ(Decoded(BuildStream(c)), PlayedRecord()) << test.what;
    }
}

TEST(SaveDataCodec, OtherFormsOfTheClassRecordAreRead) {
    // The list is taken by value, so the caller's members are not changed.
    auto untyped = [](std::vector<StreamMember> members) {
        // Without member types every value carries its own: MemberPrimitiveTyped.
        for (auto& m : members) {
            // The second type byte is the primitive's code, now moved in front of the value: an
            // Int32 of 2 becomes 8, 8, 2, 0, 0, 0. This works only for primitive members, since
            // at() throws for a type of a single byte.
            Bytes value{8, m.type.at(1)};
            value.insert(value.end(), m.value.begin(), m.value.end());
            m.value = value;
        }
        return members;
    };
    struct Case {
        const char* what;
        StreamClass c;
    };
    std::vector<Case> cases;
    {
        StreamClass c;
        c.members = MembersOf(PlayedRecord());
        c.libraries = {
            {1, "mscorlib"},
            {7, "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"}};
        c.libraryId = 7;
        // Root id and object id change together, because the header's root id has to name the
        // class record.
        c.rootId = c.objectId = 5;
        cases.push_back({"another library and ids", c});
    }
    {
        StreamClass c;
        // The system class forms carry no library id, so the stream declares no library either.
        // Types 4 and 5 list the member types, types 2 and 3 leave them out.
        c.recordType = 4;
        c.libraries = {};
        c.members = MembersOf(PlayedRecord());
        cases.push_back({"SystemClassWithMembersAndTypes", c});
    }
    {
        StreamClass c;
        c.recordType = 3;
        c.members = untyped(MembersOf(PlayedRecord()));
        cases.push_back({"ClassWithMembers", c});
    }
    {
        StreamClass c;
        c.recordType = 2;
        c.libraries = {};
        c.members = untyped(MembersOf(PlayedRecord()));
        cases.push_back({"SystemClassWithMembers", c});
    }
    for (const auto& test : cases)
        EXPECT_EQ(Decoded(BuildStream(test.c)), PlayedRecord()) << test.what;
}

TEST(SaveDataCodec, AnyNonZeroBooleanByteReadsAsTrue) {
    StreamClass c;
    c.members = MembersOf(SaveDataPart{});
    // Index 7 is hadChooseLevel in the order of MembersOf. Its default is false, so true can only
    // come from the byte 2, which a comparison with 1 would miss.
    c.members[7].value = {0x02};  // hadChooseLevel
    SaveDataPart expected;
    expected.hadChooseLevel = true;
    EXPECT_EQ(Decoded(BuildStream(c)), expected);
}

}  // namespace
