/*
 * Turns a level's text into header values and cells, and back again. Parse works in two passes:
 * the first splits the lines into header pairs and raw grid rows, the second checks the rows and
 * fills the cells, flipping them so that row 0 is the bottom. The first fault found ends the parse
 * with a message that names the place, and a partly filled level is never returned. ToText flips
 * the rows back.
 */
#include "level/level_file.h"

#include <utility>
#include <vector>

#include "engine/base/base.h"

namespace glimmer {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

bool IsCell(char c) {
    return c == '.' || c == '#' || c == '^' || c == 'S' || c == 'Y';
}

std::string Where(std::string_view name, int line, int column = 0) {
    std::string at = std::string(name) + ":" + std::to_string(line);
    if (column > 0) at += ":" + std::to_string(column);
    return at + ": ";
}

}  // namespace

// A file without the key counts as not dark.
bool LevelFile::Dark() const {
    const auto found = header.find("dark");
    return found != header.end() && found->second == "1";
}

std::string LevelFile::ToText() const {
    std::string text;
    // The map keeps its keys sorted, so headers come out in that order, not as the file had them.
    for (const auto& [key, value] : header) text += key + ": " + value + "\n";
    text += "\n";
    for (int r = kHeight - 1; r >= 0; --r) {
        for (int c = 0; c < kWidth; ++c) text += static_cast<char>(At(c, r));
        text += "\n";
    }
    return text;
}

std::optional<LevelFile> LevelFile::Parse(std::string_view text, std::string_view name,
                                          std::string& error) {
    LevelFile level;
    std::vector<std::pair<int, std::string_view>> rows;  // line number, content
    bool inGrid = false;
    int lineNumber = 0;
    engine::LineReader lines(text);
    for (std::string_view line; lines.Next(line);) {
        lineNumber = static_cast<int>(lines.number());
        std::string_view trimmed = Trim(line);
        if (!inGrid) {
            if (trimmed.empty()) continue;
            size_t colon = trimmed.find(':');
            if (colon != std::string_view::npos) {
                std::string key(Trim(trimmed.substr(0, colon)));
                if (key.empty()) {
                    error = Where(name, lineNumber) + "a header line needs a key before ':'";
                    return std::nullopt;
                }
                std::string value(Trim(trimmed.substr(colon + 1)));
                if (key == "dark") {
                    if (value != "0" && value != "1") {
                        error = Where(name, lineNumber) + "dark is 0 or 1, not '" + value + "'";
                        return std::nullopt;
                    }
                }
                // A repeated key keeps its last value.
                level.header[key] = std::move(value);
                continue;
            }
            // The first line without a colon opens the grid, and from here on no line is read as a
            // header.
            inGrid = true;
        }
        if (trimmed.empty()) {
            // Blank lines may follow the grid, not split it.
            for (std::string_view later; lines.Next(later);) {
                if (!Trim(later).empty()) {
                    // lineNumber still points at the blank line, since the inner loop does not
                    // update it.
                    error = Where(name, lineNumber) + "blank line inside the grid";
                    return std::nullopt;
                }
            }
            break;
        }
        // The untrimmed line is kept, so a stray space in a row is refused and columns match the
        // file.
        rows.emplace_back(lineNumber, line);
    }

    if (rows.size() != kHeight) {
        error = Where(name, rows.empty() ? lineNumber : rows.back().first) + "the grid has " +
                std::to_string(rows.size()) + " rows, a level has " + std::to_string(kHeight);
        return std::nullopt;
    }
    bool spawn = false, beloved = false;
    for (int i = 0; i < kHeight; ++i) {
        auto [number, row] = rows[static_cast<size_t>(i)];
        // Runs before the width check so that a wrong character is named with its column; at most
        // 33 characters of a row are looked at.
        for (size_t c = 0; c < row.size() && c < static_cast<size_t>(kWidth) + 1; ++c) {
            if (!IsCell(row[c])) {
                error = Where(name, number, static_cast<int>(c) + 1) + "unknown cell '" +
                        std::string(1, row[c]) + "' (cells are . # ^ S Y)";
                return std::nullopt;
            }
        }
        if (row.size() != kWidth) {
            error = Where(name, number) + "the row has " + std::to_string(row.size()) +
                    " cells, a level is " + std::to_string(kWidth) + " wide";
            return std::nullopt;
        }
        // With 18 rows, i = 0 gives r = 17, whose cells start at index 544, and i = 17 gives r =
        // 0.
        int r = kHeight - 1 - i;  // the file starts at the top
        for (int c = 0; c < kWidth; ++c) {
            // The checks above leave exactly kWidth known characters, so the cast yields a named
            // Cell value.
            auto cell = static_cast<Cell>(row[static_cast<size_t>(c)]);
            level.cells[static_cast<size_t>(c + kWidth * r)] = cell;
            spawn |= cell == Cell::Spawn;
            beloved |= cell == Cell::Beloved;
        }
    }
    if (!spawn || !beloved) {
        // When both are missing, only the spawn is named.
        error = std::string(name) + ": the level has no " +
                (!spawn ? "spawn marker 'S'" : "beloved marker 'Y'");
        return std::nullopt;
    }
    return level;
}

}  // namespace glimmer
