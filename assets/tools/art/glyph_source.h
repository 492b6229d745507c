// Chinese glyphs for the art: a CJK font found through fontconfig (or a given file),
// rasterised by the engine's platform fonts into white-on-transparent canvases.
#pragma once

#include <memory>
#include <string>

#include "canvas.h"

namespace art {

class GlyphSource {
  public:
    // Opens the font at `file`, or when it is empty the font fontconfig matches for
    // Chinese text. Null, with the reason in error, when there is none or it lacks a glyph
    // of `mustCover` (UTF-8).
    static std::unique_ptr<GlyphSource> Open(const std::string& file, const std::string& mustCover,
                                             std::string& error);
    ~GlyphSource();
    GlyphSource(const GlyphSource&) = delete;
    GlyphSource& operator=(const GlyphSource&) = delete;

    const std::string& file() const { return file_; }
    // The UTF-8 text at a pixel size, white with the glyph coverage as alpha, tightly cropped
    // to the ink plus `margin` pixels on every side.
    Canvas Render(const std::string& utf8, int pixelSize, int margin) const;

  private:
    GlyphSource(std::string file, int faceIndex) : file_(std::move(file)), faceIndex_(faceIndex) {}
    std::string file_;
    int faceIndex_;
};

}  // namespace art
