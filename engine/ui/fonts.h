// Which font the UI draws with: the one the program names (the player's setting, its command
// line or environment), else the system's Chinese sans-serif as fontconfig finds it.
#pragma once

#include <string>

namespace engine::ui {

class Fonts {
  public:
    // Takes effect when called before the font is first loaded (at start-up); an empty path
    // goes back to finding one.
    static void SetOverride(std::string path);
    // Finds and opens the font now, so a missing one is reported at start-up; false with a
    // reason a player can act on.
    static bool Load(std::string& error);
    // The font file in use; empty until one has been loaded.
    static std::string FontPath();
};

}  // namespace engine::ui
