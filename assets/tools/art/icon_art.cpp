// The desktop icon: the hero in his own warm light on a wet ledge in the rain, a faint
// pink light ahead of him.
#include <cmath>

#include "noise.h"
#include "pieces.h"
#include "shapes.h"

namespace art {

void AddIcon(ArtBook& book) {
    using namespace shapes;
    constexpr int kSize = 256;
    Canvas icon(kSize, kSize);
    Shape frame = Box({128, 128}, {124, 124}, 44);

    icon.Paint(frame, [](Vec p) {
        return Mix(Color{0.10f, 0.11f, 0.17f}, Color{0.035f, 0.04f, 0.07f}, Clamp01(p.y / 256));
    });
    icon.Fill(Circle({112, 96}, 34), {1.0f, 0.72f, 0.40f, 0.65f}, 150);
    icon.Fill(Circle({206, 168}, 5), {1.0f, 0.80f, 0.88f, 0.55f}, 40);
    icon.Fill(Circle({206, 168}, 4), {1.0f, 0.93f, 0.96f, 1.0f}, 3);
    // Rain, slanting a little.
    for (int i = 0; i < 22; ++i) {
        float x = 14 + noise::Hash(i, 0, 0x1c0) * 228, y = 30 + noise::Hash(i, 1, 0x1c0) * 210;
        float len = 14 + 12 * noise::Hash(i, 2, 0x1c0);
        icon.Fill(Capsule({x, y}, {x + len * 0.18f, y + len}, 1.1f), {0.75f, 0.85f, 1.0f, 0.35f});
    }
    // The ledge, lit from the hero's side, with its wet sheen.
    Shape ledge = Box({118, 20}, {120, 26}, 10);
    icon.Paint(ledge, [](Vec p) {
        float lit = Clamp01(1 - std::abs(p.x - 112) / 140);
        float grain = noise::Fractal(p.x / 16, p.y / 16, 16, 3, 0x1c1);
        return Scaled(Color{0.30f, 0.34f, 0.40f}, (0.35f + 0.9f * lit) * (0.8f + 0.35f * grain));
    });
    icon.Fill(Box({118, 44.5f}, {112, 1.6f}, 1.5f), {0.85f, 0.90f, 0.96f, 0.8f});

    icon.SetPlacement({112 - 50 * 2.3f, 46 - 10 * 2.3f}, 2.3f);
    DrawHero(icon, {0.5f, 0, 0.5f, 0, 4, -4, 14, 0.8f, 0.3f});
    icon.SetPlacement({0, 0}, 1);

    // Clip everything to the rounded square.
    icon.Map([&](Vec p, Color c) { return WithAlpha(c, c.a * Clamp01(0.5f - frame(p))); });
    book.sheets.push_back({"icon/glimmer.png", {{"icon", std::move(icon)}}, 1, 0});
}

}  // namespace art
