// The per-user folder where the game keeps its files (the save record).
#pragma once

#include <string>

namespace engine {

class DataDirectory {
  public:
    // Chosen by the program (its command line or environment); wins over the platform's
    // per-user folder for the program (see Program).
    static void SetOverride(std::string directory);
    // The folder without a trailing slash, created when missing; empty (and an error
    // logged) when there is none to be had.
    static std::string Path();
};

}  // namespace engine
