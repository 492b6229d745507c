// Trap spikes: a row of pale iron spikes on a riveted plate, filling the cell's width so that a
// row of traps reads as one. The faces are far brighter than the stone and the points paler
// still, with a lit edge up each spike: in the dark they are the first thing a player sees.
#include "pieces.h"
#include "shapes.h"

namespace art {
namespace {

using namespace shapes;

const Color kOutline{0.03f, 0.03f, 0.04f, 0.95f};
const Color kIronLit{0.74f, 0.76f, 0.82f};
const Color kIronDark{0.40f, 0.40f, 0.46f};
const Color kRust{0.62f, 0.24f, 0.18f};
const Color kTip{0.98f, 0.95f, 0.88f};
const Color kPlate{0.22f, 0.22f, 0.26f};
const Color kGlint{0.92f, 0.94f, 0.98f};

constexpr float kHeights[] = {54, 62, 57, 60};

float SpikeX(int i) {
    return 12.5f + 25 * i;
}

// What the spikes give back of the night's own light, drawn over them at full colour: a rim up
// each lit edge that brightens to the point, and the point itself. Alone it is the spikes'
// outline in light, so it must be laid on the same cell.
Canvas DrawGlint() {
    Canvas c(kTileSize, kTileSize);
    for (int i = 0; i < 4; ++i) {
        float x = SpikeX(i), h = kHeights[i];
        Vec tip{x, 10 + h};
        Vec base{x - 10.5f, 10};
        // The faces faintly, the lit one more, so each spike shows its whole point.
        c.Paint(Polygon({{x - 10.5f, 10}, tip, {x + 10.5f, 10}}), [=](Vec p) {
            float up = SmoothStep(0.1f, 1.0f, (p.y - 10) / h);
            return WithAlpha(kGlint, (p.x < x ? 0.35f : 0.15f) * up);
        });
        c.Paint(Capsule(base + Vec(1.2f, 1), tip + Vec(-0.3f, -1.5f), 1.1f), [=](Vec p) {
            return WithAlpha(kGlint, 0.25f + 0.75f * SmoothStep(0.2f, 0.95f, (p.y - 10) / h));
        });
        c.Fill(Circle(tip + Vec(0, -4), 3.6f), WithAlpha(kTip, 0.9f), 3);
    }
    return c;
}

}  // namespace

void AddTrap(ArtBook& book) {
    Canvas c(kTileSize, kTileSize);
    for (int i = 0; i < 4; ++i) {
        float x = SpikeX(i), h = kHeights[i];
        Vec tip{x, 10 + h};
        Shape spike = Polygon({{x - 10.5f, 10}, tip, {x + 10.5f, 10}});
        c.Fill(Grow(spike, 1.5f), kOutline);
        // Two faces, lit on the left.
        c.Paint(spike, [=](Vec p) {
            Color face = p.x < x ? kIronLit : kIronDark;
            float up = (p.y - 10) / h;
            // Rust stains the middle; the worn points are bright bare metal.
            float rust = SmoothStep(0.2f, 0.5f, up) * (1 - SmoothStep(0.55f, 0.75f, up));
            face = Mix(face, kRust, (p.x < x ? 0.3f : 0.45f) * rust);
            return Mix(face, kTip, SmoothStep(0.7f, 0.92f, up) * (p.x < x ? 0.9f : 0.6f));
        });
        c.Fill(Capsule({x - 1.4f, 14}, tip + Vec(-0.5f, -3), 0.8f), WithAlpha(kGlint, 0.8f));
    }
    Shape plate = Box({50, 6}, {54, 6});
    c.Fill(plate, kPlate);
    c.Fill(Box({50, 11}, {54, 1}), {0.32f, 0.32f, 0.36f});
    for (float x : {12.5f, 37.5f, 62.5f, 87.5f}) {
        c.Fill(Circle({x, 5.5f}, 2.0f), {0.36f, 0.36f, 0.40f});
        c.Fill(Circle({x - 0.6f, 6.1f}, 0.8f), kGlint);
    }
    book.sheets.push_back(
        {"sprites/trap.png", {{"trap.spikes", std::move(c)}, {"trap.glint", DrawGlint()}}, 2});
}

}  // namespace art
