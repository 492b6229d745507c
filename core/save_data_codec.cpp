// Maps the record's fields onto the members of one MS-NRBF class object and back.
#include "core/save_data_codec.h"

#include "core/nrbf/nrbf_reader.h"
#include "core/nrbf/nrbf_writer.h"

namespace glimmer {
namespace {

// Turns a record into a list of named values by walking kSaveDataFields, and back by looking up
// each member read by its name. Both directions go through std::visit on the field's member
// pointer, so the C++ type of the field alone decides which primitive type is written and which is
// accepted.
template <class T>
nrbf::PrimitiveType TypeOfField(T SaveDataPart::*) {
    return nrbf::TypeOf(nrbf::PrimitiveValue{T{}});
}

nrbf::PrimitiveType TypeOfField(const SaveDataField& field) {
    return std::visit([](auto member) { return TypeOfField(member); }, field.member);
}

}  // namespace

std::vector<std::uint8_t> EncodeSaveData(const SaveDataPart& record) {
    std::vector<nrbf::WrittenMember> members;
    members.reserve(kSaveDataFields.size());
    for (const auto& field : kSaveDataFields) {
        std::visit(
            [&](auto member) {
                members.push_back({std::string(field.name), record.*member});
            },
            field.member);
    }
    return nrbf::WriteClassObject(kSaveDataLibrary, kSaveDataClass, members);
}

DecodedSaveData DecodeSaveData(std::span<const std::uint8_t> bytes) {
    nrbf::ReadResult read = nrbf::ReadClassObject(bytes);
    if (!read.object) return {std::nullopt, read.error};
    if (read.object->className != kSaveDataClass) {
        return {std::nullopt, "the file holds class " + read.object->className + ", not " +
                                  std::string(kSaveDataClass)};
    }
    SaveDataPart record;
    for (const auto& m : read.object->members) {
        const SaveDataField* field = FindSaveDataField(m.name);
        if (!field) continue;  // a member of some other version of the record
        const nrbf::PrimitiveType wanted = TypeOfField(*field);
        // This test has to come before the std::get below, which throws std::bad_variant_access on
        // another type. A levelIndex stored as a float, say, ends here with an error, and so does
        // a member without a primitive type or a value.
        if (m.type != wanted || !m.value) {
            std::string found = m.type ? nrbf::Name(*m.type) : "not a primitive";
            return {std::nullopt,
                    "member " + m.name + " is stored as " + found + ", not " + nrbf::Name(wanted)};
        }
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(record.*member)>;
                // T is the field's own type, the same one TypeOfField was asked about. If two
                // members carry one name, the later wins.
                record.*member = std::get<T>(*m.value);
            },
            field->member);
    }
    return {record, {}};
}

}  // namespace glimmer
