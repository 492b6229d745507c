#include "engine/base/line_reader.h"

namespace engine {

bool LineReader::Next(std::string_view& line) {
    if (atEnd()) return false;
    size_t end = text_.find('\n', start_);
    size_t stop = end;
    if (end == std::string_view::npos) {
        end = stop = text_.size();
    } else if (stop > start_ && text_[stop - 1] == '\r') {
        --stop;
    }
    line = text_.substr(start_, stop - start_);
    start_ = end + 1;
    ++number_;
    return true;
}

}  // namespace engine
