// The text form of a level: "key: value" header lines (blank lines allowed), then 18 rows of
// 32 cells, top row first. '.' empty, '#' ground, '^' trap, 'S' the hero's spawn, 'Y' the
// beloved. Several markers are allowed; the game decides which one counts.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace glimmer {

struct LevelFile {
    static constexpr int kWidth = 32;
    static constexpr int kHeight = 18;

    enum class Cell : char { Empty = '.', Ground = '#', Trap = '^', Spawn = 'S', Beloved = 'Y' };

    std::map<std::string, std::string> header;
    // Column c, row r (bottom row 0) at index c + 32 * r, as tile blocks are laid out.
    std::array<Cell, kWidth * kHeight> cells{};

    Cell At(int column, int row) const { return cells[static_cast<size_t>(column + kWidth * row)]; }

    // The text form Parse reads: the header lines, a blank line, then the grid.
    std::string ToText() const;

    // Parses a level; on failure returns nothing and sets error to "NAME:LINE:COLUMN: what".
    static std::optional<LevelFile> Parse(std::string_view text, std::string_view name,
                                          std::string& error);
};

}  // namespace glimmer
