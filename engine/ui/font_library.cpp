/*
 * Opens the chosen font once per size and turns characters into glyphs in one atlas. Metrics and
 * Glyph both go through FontAt, which triggers Load on first need; Load runs Resolve once per
 * choice and remembers the outcome, failure included. Glyph caches what Rasterise makes, so a
 * character is drawn once per size.
 */
#include "engine/ui/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/log.h"

namespace engine::ui {
namespace {

constexpr int kProbeSize = 32;
constexpr int kLargestSize = 512;
constexpr char32_t kTitle[] = {0x5FAE, 0x5149};  // 微光

// The size fills the upper 32 bits, so sizes never collide: 0x41 at size 32 gives 0x2000000041.
uint64_t Key(char32_t codepoint, int size) {
    return (static_cast<uint64_t>(size) << 32) | codepoint;
}

// The ink of a rendered glyph: its bounding box of non-transparent pixels.
struct InkBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left || bottom < top; }
};

InkBox FindInk(const SDL_Surface* rgba) {
    // Starts inside out, so a surface without ink is left with right < left and counts as empty.
    InkBox box{rgba->w, rgba->h, -1, -1};
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // Byte 3 is alpha. Any value above zero counts, which keeps faint smoothed edges in
            // the box.
            if (row[x * 4 + 3] == 0) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

}  // namespace

// Shared by the rasteriser and the line breaker, which must agree on what gets a quad. These
// characters can still have an advance.
bool DrawsNothing(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' ||
           c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200F) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x2060 || c == 0x3000 || c == 0xFEFF ||
           c < 0x20;
}

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
}

void FontLibrary::SetOverride(std::string path) {
    if (state_ == State::Loaded) {
        // Laid-out texts and the atlas belong to the font in use.
        if (path != override_)
            Log::Error("the UI font is already in use; " + path + " applies from the next start");
        return;
    }
    override_ = std::move(path);
    if (state_ == State::Failed) state_ = State::NotLoaded;  // a new choice deserves a new try
}

bool FontLibrary::Load(std::string& error) {
    if (state_ == State::NotLoaded) {
        state_ = Resolve(failure_) ? State::Loaded : State::Failed;
        // Logged only on the attempt itself; later calls return the stored reason without trying
        // again.
        if (state_ == State::Failed) Log::Error(failure_);
    }
    if (state_ == State::Failed) error = failure_;
    return state_ == State::Loaded;
}

bool FontLibrary::Resolve(std::string& error) {
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
            return false;
        }
        ttfStarted_ = true;
    }
    FontFile chosen;
    const char* fromEnvironment = std::getenv("GLIMMER_FONT");
    // The override comes first, then the environment, then the system search. An empty variable
    // counts as unset, and a font named by path uses face 0.
    if (!override_.empty()) {
        chosen.path = override_;
    } else if (fromEnvironment && *fromEnvironment) {
        chosen.path = fromEnvironment;
    } else if (!FindCjkFont(chosen, error)) {
        return false;
    }
    // Opened only to check for the needed characters; FontAt opens its own font for each size.
    TTF_Font* probe = TTF_OpenFontIndex(chosen.path.c_str(), kProbeSize, chosen.index);
    if (!probe) {
        error = "cannot open the font " + chosen.path + ": " + TTF_GetError();
        return false;
    }
    bool chinese = std::all_of(std::begin(kTitle), std::end(kTitle),
                               [&](char32_t c) { return TTF_GlyphIsProvided32(probe, c) != 0; });
    TTF_CloseFont(probe);
    if (!chinese) {
        error = "the font " + chosen.path +
                " has no Chinese characters; name a Chinese font "
                "with --font FILE";
        return false;
    }
    file_ = chosen;
    return true;
}

TTF_Font* FontLibrary::FontAt(int size) {
    // Tested before Load, so a bad size alone never starts the font search.
    if (size <= 0 || size > kLargestSize) return nullptr;
    if (auto it = fonts_.find(size); it != fonts_.end()) return it->second;
    std::string error;
    if (!Load(error)) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(file_.path.c_str(), size, file_.index);
    if (!font) {
        Log::Error("cannot open the font " + file_.path + " at size " + std::to_string(size) +
                   ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_.emplace(size, font);
    return font;
}

bool FontLibrary::Metrics(int size, LineMetrics& out) {
    TTF_Font* font = FontAt(size);
    if (!font) return false;
    out.ascent = static_cast<float>(TTF_FontAscent(font));
    out.height = static_cast<float>(TTF_FontHeight(font));
    out.lineSkip = static_cast<float>(TTF_FontLineSkip(font));
    return true;
}

const GlyphInfo* FontLibrary::Glyph(char32_t codepoint, int size) {
    uint64_t key = Key(codepoint, size);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    TTF_Font* font = FontAt(size);
    if (!font) return nullptr;
    GlyphInfo info;
    if (codepoint == '\t') {
        const GlyphInfo* space = Glyph(' ', size);
        // A tab is four spaces wide: a space advance of 9 gives 36.
        info.advance = space ? space->advance * 4 : 0;
    } else {
        info = Rasterise(font, codepoint);
    }
    return &glyphs_.emplace(key, info).first->second;
}

GlyphInfo FontLibrary::Rasterise(TTF_Font* font, char32_t codepoint) {
    GlyphInfo info;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        info.advance = static_cast<float>(advance);
    }
    if (DrawsNothing(codepoint)) return info;
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return info;
    // Gives the pixels one known layout, which FindInk and the copy below rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return info;
    InkBox ink = FindInk(rgba);
    // Set even if no pixel turns out visible, so the character still gets a quad, of zero size on
    // the blank region.
    info.hasInk = true;
    if (ink.empty()) {
        info.region = atlas_.blank();
        SDL_FreeSurface(rgba);
        return info;
    }
    // The ink bounds are inclusive, hence the + 1: columns 3 to 10 are 8 wide.
    Image glyph(ink.right - ink.left + 1, ink.bottom - ink.top + 1);
    for (int y = 0; y < glyph.height; ++y) {
        // Copied row by row because the surface's pitch can exceed its visible width.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) +
                          static_cast<ptrdiff_t>(ink.top + y) * rgba->pitch + ink.left * 4;
        std::copy(row, row + glyph.width * 4, glyph.PixelAt(0, y));
    }
    SDL_FreeSurface(rgba);
    // SDL_ttf puts the surface's left edge at the pen, or at the ink when it starts left of it.
    info.left = static_cast<float>(std::min(0, minX) + ink.left);
    info.top = static_cast<float>(ink.top);
    info.width = static_cast<float>(glyph.width);
    info.height = static_cast<float>(glyph.height);
    if (auto region = atlas_.Add(glyph)) {
        info.region = *region;
    } else {
        // The advance and ink box are kept, so the surrounding text does not shift.
        info.region = atlas_.blank();
        Log::Error("the glyph atlas is full; a character is left blank");
    }
    return info;
}

}  // namespace engine::ui
