// The pledge: a bar of warm light the player fills, the mask that reveals it from the left,
// the ring of its clock, and the small crimson mark of a hurt.
#include <cmath>

#include "noise.h"
#include "pieces.h"
#include "shapes.h"

namespace art {
namespace {

using namespace shapes;

// 5.4 world units long, as wide as the mask grows at full progress.
constexpr int kBarWidth = 540, kBarHeight = 48;
const Color kCore{1.0f, 0.97f, 0.88f};
const Color kGlow{1.0f, 0.80f, 0.48f};

Canvas DrawBar() {
    Canvas bar(kBarWidth, kBarHeight);
    const float mid = kBarHeight / 2.0f;
    bar.Map([&](Vec p, Color) {
        float ends = SmoothStep(0, 14, p.x) * SmoothStep(0, 14, kBarWidth - p.x);
        float shimmer = 0.8f + 0.4f * noise::Fractal(p.x / 18, 0.5f, 30, 3, 0xba5);
        float d = std::abs(p.y - mid);
        float core = 1 - SmoothStep(4.0f, 8.0f, d);
        float glow = std::exp(-d * d / 150.0f) * 0.85f * shimmer;
        Color c = Mix(kGlow, kCore, core);
        return WithAlpha(c, Clamp01(std::max(core, glow)) * ends);
    });
    // Motes of light drifting along the bar.
    for (int i = 0; i < 26; ++i) {
        float x = 12 + noise::Hash(i, 0, 0xbead) * (kBarWidth - 24);
        float y = mid + (noise::Hash(i, 1, 0xbead) - 0.5f) * 26;
        float r = 0.8f + 1.4f * noise::Hash(i, 2, 0xbead);
        bar.Fill(Circle({x, y}, r * 2.5f), WithAlpha(kGlow, 0.25f), r * 3);
        bar.Fill(Circle({x, y}, r), WithAlpha(kCore, 0.9f));
    }
    return bar;
}

Canvas DrawMask() {
    // One world unit wide (scaled in x by the pledge), as tall as the bar, soft at both ends.
    Canvas mask(kTileSize, kBarHeight);
    mask.Map([](Vec p, Color) {
        return WithAlpha(Color::White(), SmoothStep(0, 8, p.x) * SmoothStep(0, 8, kTileSize - p.x));
    });
    return mask;
}

// The pledge's clock: a ring of the bar's light, swept round as the vow fills. Drawn at the
// size the interface shows it, with room for its glow inside the frame.
constexpr int kClockSize = 120;
constexpr float kClockRadius = 44;

Canvas DrawClock() {
    Canvas ring(kClockSize, kClockSize);
    const Vec centre{kClockSize / 2.0f, kClockSize / 2.0f};
    ring.Map([&](Vec p, Color) {
        const float from = std::hypot(p.x - centre.x, p.y - centre.y) - kClockRadius;
        const float core = 1 - SmoothStep(2.5f, 5.5f, std::abs(from));
        const float glow = std::exp(-from * from / 70.0f) * 0.7f;
        return WithAlpha(Mix(kGlow, kCore, core), Clamp01(std::max(core, glow)));
    });
    return ring;
}

Canvas DrawHurtMark() {
    // Drawn large: the mark is shown at a fifth of its size.
    Canvas c(200, 200);
    Shape shard = Polygon({{100, 172}, {124, 104}, {100, 30}, {80, 100}});
    c.Fill(Circle({100, 100}, 40), {0.9f, 0.12f, 0.18f, 0.35f}, 70);
    c.Fill(Grow(shard, 10), {1.0f, 0.25f, 0.28f, 0.5f}, 18);
    c.Paint(shard, [](Vec p) {
        return Mix(Color{0.85f, 0.10f, 0.16f}, Color{1.0f, 0.75f, 0.72f},
                   Clamp01(1 - std::abs(p.x - 100) / 22));
    });
    c.Fill(Capsule({99, 150}, {101, 52}, 2.5f), {1.0f, 0.93f, 0.90f, 0.9f});
    return c;
}

}  // namespace

void AddPledge(ArtBook& book) {
    ArtSheet sheet{"sprites/pledge.png", {}, 1};
    sheet.frames.push_back({"pledge.bar", DrawBar()});
    sheet.frames.push_back({"pledge.mask", DrawMask()});
    sheet.frames.push_back({"hurt.mark", DrawHurtMark()});
    sheet.frames.push_back({"pledge.clock", DrawClock()});
    book.sheets.push_back(std::move(sheet));
}

}  // namespace art
