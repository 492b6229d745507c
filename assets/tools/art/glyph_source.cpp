// Finding the CJK font and rasterising text; the only file of the tool that touches SDL_ttf.
#include "glyph_source.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "engine/base/utf8.h"

namespace art {
namespace {

std::vector<uint32_t> CodePoints(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) out.push_back(engine::DecodeUtf8(text, i));
    return out;
}

bool MatchChineseFont(std::string& file, int& index, std::string& error) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        error = "fontconfig could not load its configuration";
        return false;
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    bool found = false;
    if (match) {
        FcChar8* path = nullptr;
        FcLangSet* langs = nullptr;
        // fontconfig always returns its best font; make sure it really speaks Chinese.
        bool chinese = FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
                       FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) != FcLangDifferentLang;
        if (chinese && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            file = reinterpret_cast<const char*>(path);
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
            found = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    FcFini();
    if (!found) error = "no Chinese (CJK) font found through fontconfig; install fonts-wqy-microhei or give --font FILE";
    return found;
}

}  // namespace

std::unique_ptr<GlyphSource> GlyphSource::Open(const std::string& file, const std::string& mustCover,
                                               std::string& error) {
    std::string path = file;
    int index = 0;
    if (path.empty() && !MatchChineseFont(path, index, error)) return nullptr;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        error = std::string("SDL_ttf did not start: ") + TTF_GetError();
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), 32, index);
    if (!font) {
        error = "cannot open the font " + path + ": " + TTF_GetError();
        return nullptr;
    }
    for (uint32_t cp : CodePoints(mustCover)) {
        if (!TTF_GlyphIsProvided32(font, cp)) {
            error = "the font " + path + " has no glyph for U+" + std::to_string(cp) + "; give a CJK font with --font FILE";
            TTF_CloseFont(font);
            return nullptr;
        }
    }
    TTF_CloseFont(font);
    return std::unique_ptr<GlyphSource>(new GlyphSource(path, index));
}

GlyphSource::~GlyphSource() {
    if (TTF_WasInit() > 0) TTF_Quit();
}

Canvas GlyphSource::Render(const std::string& utf8, int pixelSize, int margin) const {
    TTF_Font* font = TTF_OpenFontIndex(file_.c_str(), pixelSize, faceIndex_);
    if (!font) return Canvas(1, 1);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (!rendered) return Canvas(1, 1);
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return Canvas(1, 1);

    SDL_LockSurface(surface);
    auto alphaAt = [&](int x, int y) {
        return static_cast<const uint8_t*>(surface->pixels)[y * surface->pitch + x * 4 + 3];
    };
    int minX = surface->w, minY = surface->h, maxX = -1, maxY = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) {  // only whitespace
        minX = minY = 0;
        maxX = maxY = 0;
    }
    Canvas out(maxX - minX + 1 + 2 * margin, maxY - minY + 1 + 2 * margin);
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            float a = alphaAt(x, y) / 255.0f;
            out.Set(x - minX + margin, out.height() - 1 - (y - minY + margin), {1, 1, 1, a});
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return out;
}

}  // namespace art
