// Lays out a UI text as glyph quads (engine/ui/text_settings.h). Markup, whitespace and line
// breaks advance or break the line and draw nothing.
#pragma once

#include <string_view>

#include "engine/ui/detail/glyph_source.h"
#include "engine/ui/text_settings.h"

namespace engine::ui {

// False (with an empty layout) when the font cannot be had.
bool LayOutText(std::string_view text, const TextSettings& settings, GlyphSource& glyphs,
                TextLayout& out);

}  // namespace engine::ui
