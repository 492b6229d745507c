// The text form of a level: "key: value" header lines (blank lines allowed), then one row of
// cells per row of the room, top row first. '.' empty, '#' ground, '^' trap, 'S' the hero's spawn,
// 'Y' the beloved. Several markers are allowed; the game decides which one counts.
// The header key "dark" (0 or 1) says the room has no light of its own: only the lights the
// hero brings, hers and his past lives' show it.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/game_config.h"

namespace glimmer {

struct LevelFile {
    // A level fills the room.
    static constexpr int kWidth = GameConfig::mapWidth;
    static constexpr int kHeight = GameConfig::mapHeight;

    enum class Cell : char { Empty = '.', Ground = '#', Trap = '^', Spawn = 'S', Beloved = 'Y' };

    std::map<std::string, std::string> header;
    // The header says "dark: 1" (Parse takes only 0 or 1).
    bool Dark() const;
    // Column c, row r (bottom row 0) at index c + kWidth * r, as tile blocks are laid out.
    std::array<Cell, kWidth * kHeight> cells{};

    Cell At(int column, int row) const { return cells[static_cast<size_t>(column + kWidth * row)]; }

    // The text form Parse reads: the header lines, a blank line, then the grid.
    std::string ToText() const;

    // Parses a level; on failure returns nothing and sets error to "NAME:LINE:COLUMN: what".
    static std::optional<LevelFile> Parse(std::string_view text, std::string_view name,
                                          std::string& error);
};

}  // namespace glimmer
