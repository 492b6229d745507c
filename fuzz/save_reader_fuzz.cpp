// Fuzzes the save record's reader: any bytes give a record or a reason, never a crash, and a
// record read is written and read back to the very same record.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "core/save_data_codec.h"

namespace {

// Bitwise, so NaN payloads and signed zeros count as the values they are.
bool SameBits(const glimmer::SaveDataPart& a, const glimmer::SaveDataPart& b) {
    for (const auto& field : glimmer::kSaveDataFields) {
        bool same = std::visit(
            [&](auto member) {
                return std::memcmp(&(a.*member), &(b.*member), sizeof(a.*member)) == 0;
            },
            field.member);
        if (!same) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto decoded = glimmer::DecodeSaveData(std::span<const std::uint8_t>(data, size));
    if (!decoded.record) {
        if (decoded.error.empty()) std::abort();  // a refusal must say why
        return 0;
    }
    const auto bytes = glimmer::EncodeSaveData(*decoded.record);
    auto again = glimmer::DecodeSaveData(bytes);
    if (!again.record || !SameBits(*again.record, *decoded.record)) std::abort();
    if (glimmer::EncodeSaveData(*again.record) != bytes) std::abort();
    return 0;
}
