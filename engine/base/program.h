// What the engine must know of the program it serves, told by the program at start-up: its
// names (for the per-user folder and the installed assets) and how its own command line lets
// a player name a font.
#pragma once

#include <string>

namespace engine {

struct Program {
    // The per-user folder is <platform's folder>/<organisation>/<name>; the installed assets
    // are in <prefix>/share/<name>/assets. Empty: no per-user folder, no install lookup.
    std::string organisation;
    std::string name;
    // Appended to a font error, e.g. "with --font FILE"; empty says nothing of options.
    std::string fontOption;

    static void Set(Program program);
    static const Program& Current();
};

}  // namespace engine
