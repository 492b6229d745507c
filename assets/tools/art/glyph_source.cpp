// Finding the CJK font and rasterising text, through the engine's platform fonts.
#include "glyph_source.h"

#include <algorithm>

#include "engine/base/utf8.h"
#include "engine/platform/fonts.h"

namespace art {
namespace {

// The size the font is checked at; any size works, the outlines are the same.
constexpr int kCheckSize = 32;

}  // namespace

std::unique_ptr<GlyphSource> GlyphSource::Open(const std::string& file,
                                               const std::string& mustCover, std::string& error) {
    engine::FontFile font{file, 0};
    // A given path keeps face index 0; an empty one leaves FindCjkFont to fill in the font or set
    // the error.
    if (font.path.empty() && !engine::FindCjkFont(font, error)) return nullptr;
    std::unique_ptr<engine::FontFace> face = engine::FontFace::Open(font, kCheckSize, error);
    if (!face) return nullptr;
    for (size_t pos = 0; pos < mustCover.size();) {
        char32_t cp = engine::DecodeUtf8(mustCover, pos);
        if (!face->Provides(cp)) {
            error = "the font " + font.path + " has no glyph for U+" +
                    std::to_string(static_cast<uint32_t>(cp)) +
                    "; give a CJK font with --font FILE";
            return nullptr;
        }
    }
    // Plain new, because make_unique cannot reach the private constructor. The face used for
    // checking is dropped; only path and index are kept for Render.
    return std::unique_ptr<GlyphSource>(new GlyphSource(font.path, font.index));
}

GlyphSource::~GlyphSource() = default;

Canvas GlyphSource::Render(const std::string& utf8, int pixelSize, int margin) const {
    std::string error;
    // A face is opened at one pixel size, so each call opens its own. A failure yields a 1 by 1
    // canvas and its message is dropped.
    std::unique_ptr<engine::FontFace> face =
        engine::FontFace::Open({file_, faceIndex_}, pixelSize, error);
    if (!face) return Canvas(1, 1);
    engine::Image text = face->RenderText(utf8);
    if (text.empty()) return Canvas(1, 1);
    auto alphaAt = [&](int x, int y) { return text.PixelAt(x, y)[3]; };
    // The box starts inside out, so the first inked pixel sets all four bounds, and maxX stays -1
    // when there is no ink.
    int minX = text.width, minY = text.height, maxX = -1, maxY = -1;
    for (int y = 0; y < text.height; ++y) {
        for (int x = 0; x < text.width; ++x) {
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
    // Bounds are inclusive, hence the + 1: ink in columns 3 to 10 with margin 2 gives 8 + 4 = 12
    // pixels.
    Canvas out(maxX - minX + 1 + 2 * margin, maxY - minY + 1 + 2 * margin);
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            float a = alphaAt(x, y) / 255.0f;
            // Image rows count downwards and canvas rows upwards, so y is flipped: the top ink row
            // lands at height - 1 - margin.
            out.Set(x - minX + margin, out.height() - 1 - (y - minY + margin), {1, 1, 1, a});
        }
    }
    return out;
}

}  // namespace art
