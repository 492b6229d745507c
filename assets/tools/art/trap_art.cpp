// Trap spikes: a row of dark iron spikes on a riveted plate, rust-red at the points, filling
// the cell's width so that a row of traps reads as one.
#include "pieces.h"
#include "shapes.h"

namespace art {
namespace {

using namespace shapes;

const Color kOutline{0.03f, 0.03f, 0.04f, 0.95f};
const Color kIronLit{0.50f, 0.50f, 0.55f};
const Color kIronDark{0.20f, 0.20f, 0.24f};
const Color kRust{0.62f, 0.20f, 0.16f};
const Color kPlate{0.17f, 0.17f, 0.20f};
const Color kGlint{0.85f, 0.88f, 0.95f};

}  // namespace

void AddTrap(ArtBook& book) {
    Canvas c(kTileSize, kTileSize);
    const float heights[] = {54, 62, 57, 60};
    for (int i = 0; i < 4; ++i) {
        float x = 12.5f + 25 * i, h = heights[i];
        Vec tip{x, 10 + h};
        Shape spike = Polygon({{x - 10.5f, 10}, tip, {x + 10.5f, 10}});
        c.Fill(Grow(spike, 1.5f), kOutline);
        // Two faces, lit on the left; rust creeps down from the point.
        c.Paint(spike, [=](Vec p) {
            Color face = p.x < x ? kIronLit : kIronDark;
            float rust = SmoothStep(0.45f, 0.95f, (p.y - 10) / h);
            return Mix(face, Mix(kRust, face, p.x < x ? 0.35f : 0.6f), rust);
        });
        c.Fill(Capsule({x - 1.2f, 14}, tip + Vec(-0.8f, -5), 0.7f), WithAlpha(kGlint, 0.55f));
    }
    Shape plate = Box({50, 6}, {54, 6});
    c.Fill(plate, kPlate);
    c.Fill(Box({50, 11}, {54, 1}), {0.32f, 0.32f, 0.36f});
    for (float x : {12.5f, 37.5f, 62.5f, 87.5f}) {
        c.Fill(Circle({x, 5.5f}, 2.0f), {0.36f, 0.36f, 0.40f});
        c.Fill(Circle({x - 0.6f, 6.1f}, 0.8f), kGlint);
    }
    book.sheets.push_back({"sprites/trap.png", {{"trap.spikes", std::move(c)}}, 1});
}

}  // namespace art
