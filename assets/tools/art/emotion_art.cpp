// The emotions that fly at the pledge: Chinese characters that glow in their own colour.
// The order is the order of kinds: anger knocks the pledge away, fear slows its movement,
// doubt slows its filling, sorrow takes the most.
#include <string>

#include "pieces.h"

namespace art {
namespace {

struct Emotion {
    const char* glyph;
    Color color;
};

const Emotion kEmotions[] = {
    {"怒", {1.0f, 0.36f, 0.24f}},   // anger
    {"惧", {0.72f, 0.48f, 1.0f}},   // fear
    {"疑", {0.78f, 0.92f, 0.38f}},  // doubt
    {"悲", {0.42f, 0.68f, 1.0f}},   // sorrow
};

// 1.6 units with the glow, the glyph about 1.1: readable at a glance on a phone.
constexpr int kSize = 160, kGlyphPixels = 110;

Canvas Tinted(const Canvas& mask, Color color, float strength) {
    Canvas out = mask;
    out.Map([=](Vec, Color c) { return WithAlpha(color, Clamp01(c.a * strength)); });
    return out;
}

}  // namespace

void AddEmotions(ArtBook& book, const GlyphSource& glyphs) {
    ArtSheet sheet{"sprites/emotions.png", {}, 4};
    for (int kind = 0; kind < 4; ++kind) {
        const Emotion& e = kEmotions[kind];
        Canvas glyph = glyphs.Render(e.glyph, kGlyphPixels, 0);
        Canvas mask(kSize, kSize);
        mask.Draw(glyph, (kSize - glyph.width()) / 2, (kSize - glyph.height()) / 2);

        Canvas frame(kSize, kSize);
        frame.Draw(Tinted(mask.Blurred(18), e.color, 1.4f), 0, 0);
        frame.Draw(Tinted(mask.Blurred(6), Mix(e.color, Color::White(), 0.3f), 1.6f), 0, 0);
        frame.Draw(Tinted(mask.Blurred(1.5f), Mix(e.color, Color::White(), 0.6f), 1.2f), 0, 0);
        frame.Draw(Tinted(mask, Mix(e.color, Color::White(), 0.7f), 1.0f), 0, 0);
        sheet.frames.push_back({"emotion." + std::to_string(kind), std::move(frame)});
    }
    book.sheets.push_back(std::move(sheet));
}

}  // namespace art
