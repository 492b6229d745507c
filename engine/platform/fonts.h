// The platform's fonts: finding the one that draws Chinese (fontconfig's own matching) and
// opening a font file at a pixel size to measure and rasterise its glyphs.
#pragma once

#include <memory>
#include <string>

#include "engine/base/image.h"

namespace engine {

struct FontFile {
    std::string path;
    int index = 0;  // the face within a font collection (.ttc)
};

// The first font in fontconfig's order for 'sans-serif:lang=zh-cn' that really has Chinese
// glyphs; false with a reason in error when there is none. With fontDirectory, only the
// fonts in that folder are considered, not the system's.
bool FindCjkFont(FontFile& out, std::string& error, const std::string& fontDirectory = {});

// One font file at one pixel size. Pixels are white with the glyph's coverage as alpha, laid
// out as the rasteriser lays them: the image's left edge at the pen, or at the ink where the
// ink starts left of the pen; its top on the line's top.
class FontFace {
  public:
    // Null with the reason in error when the file cannot be opened at that size. Light
    // hinting keeps small UI text closer to the outlines' shapes.
    static std::unique_ptr<FontFace> Open(const FontFile& file, int pixelSize, std::string& error,
                                          bool lightHinting = false);
    virtual ~FontFace() = default;

    virtual int ascent() const = 0;    // line top to baseline
    virtual int height() const = 0;    // ascent plus descent
    virtual int lineSkip() const = 0;  // one line's top to the next
    virtual bool Provides(char32_t codepoint) const = 0;
    // The pen's advance and the ink's left edge relative to the pen; false when unknown.
    virtual bool Measure(char32_t codepoint, int& advance, int& inkLeft) const = 0;
    // Empty when the glyph cannot be drawn.
    virtual Image RenderGlyph(char32_t codepoint) const = 0;
    // A line of UTF-8 text with the font's kerning; empty when it cannot be drawn.
    virtual Image RenderText(const std::string& utf8) const = 0;
};

}  // namespace engine
