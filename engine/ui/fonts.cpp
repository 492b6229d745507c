/*
 * Forwards to the single shared FontLibrary, which keeps all the state, so no Fonts object is
 * needed.
 */
#include "engine/ui/fonts.h"

#include "engine/ui/detail/font_library.h"

namespace engine::ui {

void Fonts::SetOverride(std::string path) {
    FontLibrary::Instance().SetOverride(std::move(path));
}

bool Fonts::Load(std::string& error) {
    return FontLibrary::Instance().Load(error);
}

std::string Fonts::FontPath() {
    return FontLibrary::Instance().file().path;
}

}  // namespace engine::ui
