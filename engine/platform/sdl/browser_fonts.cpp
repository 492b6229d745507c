// A page has no system fonts to search: it ships its font and names it on the command line.
#include "engine/platform/fonts.h"

namespace engine {

bool FindCjkFont(FontFile&, std::string& error, const std::string&) {
    error = "a page has no fonts of its own to search; the page must name its font";
    return false;
}

}  // namespace engine
