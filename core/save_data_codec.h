// The save record as bytes: SaveDataPart to and from its MS-NRBF stream. Pure, no files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/save_data_part.h"

namespace glimmer {

// The library the record's class belongs to: the module that defines it.
inline constexpr std::string_view kSaveDataLibrary = "glimmer_game";
inline constexpr std::string_view kSaveDataClass = "SaveDataPart";

// Far above any record; a bigger file is damage and is not read into memory.
inline constexpr std::size_t kMaxSaveFileSize = 1 << 20;

std::vector<std::uint8_t> EncodeSaveData(const SaveDataPart& record);

struct DecodedSaveData {
    std::optional<SaveDataPart> record;
    std::string error;  // why the bytes are no record; empty when they are
};

// Members are matched by name; missing ones keep their defaults, unknown ones are skipped.
// A known member stored with another type, or any other class, is refused.
DecodedSaveData DecodeSaveData(std::span<const std::uint8_t> bytes);

}  // namespace glimmer
