// Finds the font the UI draws Chinese with, through fontconfig's own matching.
#pragma once

#include <string>

namespace engine::ui {

struct FontFile {
    std::string path;
    int index = 0;  // the face within a font collection (.ttc)
};

// The first font in fontconfig's order for 'sans-serif:lang=zh-cn' that really has Chinese
// glyphs; false with a reason in error when there is none. With fontDirectory, only the
// fonts in that folder are considered, not the system's.
bool FindCjkFont(FontFile& out, std::string& error, const std::string& fontDirectory = {});

}  // namespace engine::ui
