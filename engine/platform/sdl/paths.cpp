// The program's folder and the per-user folder, as SDL finds them.
#include <SDL.h>

#include <cstdlib>

#include "engine/platform/paths.h"
#include "engine/platform/sdl/sdl_memory.h"

namespace engine {

std::string ExecutableDirectory() {
    UseKeptSdlMemory();
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string dir(base);
    SDL_free(base);
    return dir;
}

std::string UserDataDirectory(const std::string& organisation, const std::string& application,
                              std::string& error) {
    UseKeptSdlMemory();
    // The base-directory rules count an empty XDG_DATA_HOME as unset; SDL would take it as the
    // filesystem root instead of $HOME/.local/share.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) ::unsetenv("XDG_DATA_HOME");
    char* pref = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!pref) {
        error = SDL_GetError();
        return {};
    }
    std::string path(pref);
    SDL_free(pref);
    return path;
}

}  // namespace engine
