// A picture of every sprite on a dark night background, for looking at the art; the lit
// variant shows each sprite under a warm point light over a dark ambient, as the game does.
#pragma once

#include <vector>

#include "art_book.h"
#include "glyph_source.h"

namespace art {

Canvas DrawContactSheet(const ArtBook& book, const GlyphSource& glyphs, bool lit);

}  // namespace art
