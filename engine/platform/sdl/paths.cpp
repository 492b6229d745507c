// The program's folder and the per-user folder, as SDL finds them.
#include <SDL.h>

#include <cstdlib>

#include "engine/base/log.h"
#include "engine/platform/paths.h"
#include "engine/platform/sdl/sdl_memory.h"

namespace engine {
namespace {

#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
bool Absolute(const char* path) {
    return path && path[0] == '/';
}
#endif

// The base-directory rules on the desktop: XDG_DATA_HOME counts only as an absolute path (empty
// or relative, it is ignored), otherwise $HOME/.local/share, which needs an absolute HOME. SDL
// takes either as it is: an empty HOME would put the folder at the filesystem root, a relative
// one under whatever folder the game was started from. False, with why, when there is no home.
bool FollowBaseDirectoryRules(std::string& error) {
#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !Absolute(xdg)) {
        if (*xdg)
            Log::Info(std::string("XDG_DATA_HOME '") + xdg + "' is not an absolute path; ignored");
        ::unsetenv("XDG_DATA_HOME");
    }
    if (std::getenv("XDG_DATA_HOME")) return true;
    const char* home = std::getenv("HOME");
    if (Absolute(home)) return true;
    error = std::string("no usable home folder (HOME is ") +
            (home ? "'" + std::string(home) + "'" : std::string("not set")) +
            " and XDG_DATA_HOME is not set)";
    return false;
#else
    (void)error;
    return true;
#endif
}

}  // namespace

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
    if (!FollowBaseDirectoryRules(error)) return {};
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
