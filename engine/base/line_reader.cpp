/*
 * Cuts text into numbered lines and a line into words; the words are views into the line's
 * characters and must not outlive them.
 */
#include "engine/base/line_reader.h"

namespace engine {

bool LineReader::Next(std::string_view& line) {
    if (atEnd()) return false;
    size_t end = text_.find('\n', start_);
    size_t stop = end;
    if (end == std::string_view::npos) {
        // The last line may lack a newline. In "ab\r\ncd" the first line ends at 2 and the next
        // starts at 4; "cd" then runs to the end.
        end = stop = text_.size();
    } else if (stop > start_ && text_[stop - 1] == '\r') {
        --stop;
    }
    line = text_.substr(start_, stop - start_);
    start_ = end + 1;
    ++number_;
    return true;
}

std::vector<std::string_view> SplitWords(std::string_view line) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
    };
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !blank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

}  // namespace engine
