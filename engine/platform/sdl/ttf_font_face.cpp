// Font faces through SDL_ttf.
#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/platform/fonts.h"
#include "engine/platform/sdl/sdl_memory.h"
#include "engine/platform/sdl/surface_image.h"

namespace engine {
namespace {

// A null surface from a failed render leaves the image as constructed, so callers get a default
// Image and no error.
Image ToImage(SDL_Surface* rendered) {
    Image out;
    TakeSurfaceAsImage(rendered, out);
    return out;
}

// Owns one open font and one start of SDL_ttf, both taken in Open. The destructor returns them in
// that order, since a font has to be closed while the library still runs; a copy would return them
// twice, so copying is deleted.
class TtfFontFace final : public FontFace {
  public:
    explicit TtfFontFace(TTF_Font* font) : font_(font) {}
    ~TtfFontFace() override {
        TTF_CloseFont(font_);
        TTF_Quit();  // SDL_ttf counts its starts; the last face closed stops it
    }
    TtfFontFace(const TtfFontFace&) = delete;
    TtfFontFace& operator=(const TtfFontFace&) = delete;

    int ascent() const override { return TTF_FontAscent(font_); }
    int height() const override { return TTF_FontHeight(font_); }
    int lineSkip() const override { return TTF_FontLineSkip(font_); }
    bool Provides(char32_t codepoint) const override {
        return TTF_GlyphIsProvided32(font_, codepoint) != 0;
    }
    // On success inkLeft is the glyph's minX, negative when its ink reaches left of the pen; on
    // failure it is not written.
    bool Measure(char32_t codepoint, int& advance, int& inkLeft) const override {
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        if (TTF_GlyphMetrics32(font_, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) {
            return false;
        }
        inkLeft = minX;
        return true;
    }
    Image RenderGlyph(char32_t codepoint) const override {
        // White ink with its coverage in alpha takes on any colour it is multiplied by.
        return ToImage(TTF_RenderGlyph32_Blended(font_, codepoint, SDL_Color{255, 255, 255, 255}));
    }
    Image RenderText(const std::string& utf8) const override {
        return ToImage(TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
    }

  private:
    TTF_Font* font_;
};

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(const FontFile& file, int pixelSize, std::string& error,
                                         bool lightHinting) {
    // Has to come before TTF_Init, so that SDL has its allocator before SDL_ttf makes use of it.
    UseKeptSdlMemory();
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.index);
    if (!font) {
        error = "cannot open the font " + file.path + ": " + TTF_GetError();
        // No face exists yet to give back the start taken above; the error text is read before
        // this call.
        TTF_Quit();
        return nullptr;
    }
    if (lightHinting) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return std::make_unique<TtfFontFace>(font);
}

}  // namespace engine
