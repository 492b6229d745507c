#include "engine/assets/data_directory.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/log.h"

namespace engine {
namespace {

std::string& Override() {
    static std::string directory;
    return directory;
}

std::string PlatformDirectory() {
    char* pref = SDL_GetPrefPath("Glimmer", "glimmer");
    if (!pref) return {};
    std::string path(pref);
    SDL_free(pref);
    return path;
}

}  // namespace

void DataDirectory::SetOverride(std::string directory) { Override() = std::move(directory); }

std::string DataDirectory::Path() {
    std::string path = Override();
    if (path.empty()) {
        if (const char* env = std::getenv("GLIMMER_DATA_DIR"); env && *env) path = env;
    }
    if (path.empty()) path = PlatformDirectory();
    if (path.empty()) {
        Log::Error(std::string("no per-user data folder: ") + SDL_GetError());
        return {};
    }
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        Log::Error("cannot create the data folder " + path + ": " + ec.message());
        return {};
    }
    return path;
}

}  // namespace engine
