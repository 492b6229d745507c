// The emotions that fly at the pledge: Chinese characters that glow in their own colour, one
// sprite per row of the game's table of kinds, in its order.
#include <string>

#include "pieces.h"
#include "pledge/emotion_kinds.h"

namespace art {
namespace {

// 1.6 units with the glow, the glyph about 1.1: readable at a glance on a phone.
constexpr int kSize = 160, kGlyphPixels = 110;

Canvas Tinted(const Canvas& mask, Color color, float strength) {
    Canvas out = mask;
    out.Map([=](Vec, Color c) { return WithAlpha(color, Clamp01(c.a * strength)); });
    return out;
}

}  // namespace

void AddEmotions(ArtBook& book, const GlyphSource& glyphs) {
    const auto& kinds = glimmer::kEmotionKinds;
    ArtSheet sheet{"sprites/emotions.png", {}, static_cast<int>(kinds.size())};
    for (size_t kind = 0; kind < kinds.size(); ++kind) {
        const glimmer::EmotionKind& e = kinds[kind];
        Canvas glyph = glyphs.Render(e.glyph, kGlyphPixels, 0);
        Canvas mask(kSize, kSize);
        mask.Draw(glyph, (kSize - glyph.width()) / 2, (kSize - glyph.height()) / 2);

        Canvas frame(kSize, kSize);
        frame.Draw(Tinted(mask.Blurred(18), e.color, 1.4f), 0, 0);
        frame.Draw(Tinted(mask.Blurred(6), Mix(e.color, Color::White(), 0.3f), 1.6f), 0, 0);
        frame.Draw(Tinted(mask.Blurred(1.5f), Mix(e.color, Color::White(), 0.6f), 1.2f), 0, 0);
        frame.Draw(Tinted(mask, Mix(e.color, Color::White(), 0.7f), 1.0f), 0, 0);
        sheet.frames.push_back({glimmer::EmotionSpriteName(kind), std::move(frame)});
    }
    book.sheets.push_back(std::move(sheet));
}

}  // namespace art
