// Fuzzes the level reader: any text gives a level or a reason, never a crash. A level read has
// its hero and the one he walks to, and its text form reads back to the same level.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "level/level_file.h"

namespace {

bool IsCell(glimmer::LevelFile::Cell cell) {
    using Cell = glimmer::LevelFile::Cell;
    return cell == Cell::Empty || cell == Cell::Ground || cell == Cell::Trap ||
           cell == Cell::Spawn || cell == Cell::Beloved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using glimmer::LevelFile;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto level = LevelFile::Parse(text, "L.txt", error);
    if (!level) {
        if (error.rfind("L.txt:", 0) != 0) std::abort();  // a refusal names the file
        return 0;
    }
    static_assert(LevelFile::kWidth * LevelFile::kHeight == 576);
    bool spawn = false, beloved = false;
    for (auto cell : level->cells) {
        if (!IsCell(cell)) std::abort();
        spawn |= cell == LevelFile::Cell::Spawn;
        beloved |= cell == LevelFile::Cell::Beloved;
    }
    if (!spawn || !beloved) std::abort();

    const std::string written = level->ToText();
    std::string again;
    auto reread = LevelFile::Parse(written, "L.txt", again);
    if (!reread || reread->cells != level->cells || reread->header != level->header) std::abort();
    if (reread->ToText() != written) std::abort();
    return 0;
}
