// Reading a text file line by line, and a line word by word: the one splitter behind every
// reader of the game's own text formats (levels, narration, text maps, sprite lists, input
// scripts).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

// Gives the lines of a text, split at each '\n'. A "\r\n" line end is one end: its '\r' is
// dropped, and no other '\r' is (a second one before the end, one inside a line, one at the
// very end), so lines written back with "\r\n" ends read the same however often that is done.
// k line feeds make k + 1 lines: a text that ends in '\n' has an empty last line, and an empty
// text is one empty line.
class LineReader {
  public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // Gives the next line and true, or false once the last line has been given.
    bool Next(std::string_view& line);
    // The number of the line Next gave last, counted from 1 (0 before the first).
    size_t number() const { return number_; }
    // Whether the line Next gave last was the text's last.
    bool atEnd() const { return start_ > text_.size(); }

  private:
    std::string_view text_;
    size_t start_ = 0;
    size_t number_ = 0;
};

// The words of a line: the runs between blanks (space, tab, carriage return, vertical tab, form
// feed). A carriage return parts words as a space does, so no word holds one: a word last on
// its line could not keep it through a "\r\n" line end.
std::vector<std::string_view> SplitWords(std::string_view line);

}  // namespace engine
