// The per-user folder where the game keeps its files (the save record).
#pragma once

#include <string>

namespace engine {

class DataDirectory {
public:
    // From the command line; it wins over $GLIMMER_DATA_DIR and the platform's folder.
    static void SetOverride(std::string directory);
    // The folder without a trailing slash, created when missing; empty (and an error
    // logged) when there is none to be had.
    static std::string Path();
};

}  // namespace engine
