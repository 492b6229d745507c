// The preferred locales. On the desktop the locale variables come first in the order the C
// library reads them (LC_ALL, then LC_MESSAGES), which SDL passes over; then SDL's list (LANG
// and LANGUAGE there; in a browser, the browser's languages).
#include <SDL.h>

#include <cstdlib>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/platform/locale.h"
#include "engine/platform/sdl/sdl_memory.h"

namespace engine {

std::vector<std::string> PreferredLocales() {
    std::vector<std::string> locales;
#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
    for (const char* variable : {"LC_ALL", "LC_MESSAGES"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string locale = value;
        locale = locale.substr(0, locale.find_first_of(".@"));
        locales.push_back(locale);
        break;
    }
#endif
#ifdef __EMSCRIPTEN__
    // Under node (the replays) there is no browser to ask, and SDL would ask it anyway.
    if (!EM_ASM_INT({ return typeof navigator != "undefined"; })) return locales;
#endif
    UseKeptSdlMemory();
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return locales;
    for (const SDL_Locale* l = list; l->language; ++l) {
        std::string locale = l->language;
        if (l->country) locale += std::string("_") + l->country;
        locales.push_back(std::move(locale));
    }
    SDL_free(list);
    return locales;
}

}  // namespace engine
