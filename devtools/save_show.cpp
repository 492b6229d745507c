// save_show: the record a save file holds as the game's reader takes it back, a field a line
// ("levelIndex 7"), for scripts that check what a run saved.
//
//   save_show FILE
//
// Exits 1 when the file is no record, or holds a value the game would not play as it is (one
// out of its range); 2 when it cannot be read, or on bad arguments.
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/atomic_file.h"
#include "core/save_data_codec.h"
#include "core/save_data_part.h"
#include "core/save_data_ranges.h"
#include "devtools/tool_arguments.h"

namespace {

std::string Shown(const glimmer::SaveDataPart& record, const glimmer::SaveDataField& field) {
    return std::visit(
        [&record](auto member) -> std::string {
            const auto value = record.*member;
            if constexpr (std::is_same_v<decltype(value), const bool>) {
                return value ? "true" : "false";
            } else if constexpr (std::is_same_v<decltype(value), const float>) {
                char text[32];
                std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
                return text;
            } else {
                return std::to_string(value);
            }
        },
        field.member);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return glimmer::devtools::RefuseArguments("save_show", {}, "usage: save_show FILE\n");
    }
    // The game's own reader: a FIFO or a folder in its place is refused without waiting.
    const glimmer::FileBytes file = glimmer::ReadFileBytes(argv[1], glimmer::kMaxSaveFileSize);
    if (file.status == glimmer::FileBytes::Status::Missing) {
        std::fprintf(stderr, "save_show: there is no %s\n", argv[1]);
        return 2;
    }
    if (file.status == glimmer::FileBytes::Status::Failed) {
        std::fprintf(stderr, "save_show: %s\n", file.error.c_str());
        return 2;
    }
    if (file.status == glimmer::FileBytes::Status::TooBig) {
        std::fprintf(stderr, "save_show: %s is no save record: %s\n", argv[1], file.error.c_str());
        return 1;
    }
    glimmer::DecodedSaveData decoded = glimmer::DecodeSaveData(file.bytes);
    if (!decoded.record) {
        std::fprintf(stderr, "save_show: %s is no save record: %s\n", argv[1],
                     decoded.error.c_str());
        return 1;
    }
    for (const auto& field : glimmer::kSaveDataFields) {
        std::printf("%s %s\n", std::string(field.name).c_str(),
                    Shown(*decoded.record, field).c_str());
    }
    glimmer::SaveDataPart clamped = *decoded.record;
    const std::vector<std::string> changes = glimmer::ClampToRanges(clamped);
    for (const auto& change : changes) {
        std::fprintf(stderr, "save_show: out of range: %s\n", change.c_str());
    }
    return changes.empty() ? 0 : 1;
}
