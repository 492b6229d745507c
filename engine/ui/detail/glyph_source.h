// What text layout needs from a font: line metrics and, per character, its advance and where
// its ink sits in the glyph atlas. The font library is the real one; tests may give others.
#pragma once

#include "engine/ui/detail/glyph_atlas.h"

namespace engine::ui {

struct LineMetrics {
    float ascent = 0;    // from the line's top to the baseline
    float height = 0;    // ascent plus descent
    float lineSkip = 0;  // from one line's top to the next at line spacing 1
};

struct GlyphInfo {
    float advance = 0;
    bool hasInk = false;
    // The ink box relative to the pen position on the line's top edge, y down.
    float left = 0, top = 0, width = 0, height = 0;
    AtlasRegion region;  // where the ink is in the atlas
};

class GlyphSource {
  public:
    virtual ~GlyphSource() = default;
    // False when no font can be had at that size.
    virtual bool Metrics(int size, LineMetrics& out) = 0;
    // Never null once Metrics succeeded for the size.
    virtual const GlyphInfo* Glyph(char32_t codepoint, int size) = 0;
    virtual int atlasWidth() const = 0;
    virtual int atlasHeight() const = 0;
    // Changes when the atlas size changes, so layouts made before must be made again.
    virtual uint64_t atlasGeneration() const = 0;
};

}  // namespace engine::ui
