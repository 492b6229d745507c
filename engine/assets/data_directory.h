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
    // After the folder's files change: writes them through to where they last (a page's
    // storage, which keeps its own copy); nothing where the files written are the lasting ones.
    static void KeepFiles();
};

}  // namespace engine
