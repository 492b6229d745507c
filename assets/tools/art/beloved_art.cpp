// The beloved: a slender figure in a pale dress, long hair, holding a small flower, with a
// faint pink-white halo of her own.
#include <cmath>

#include "pieces.h"
#include "shapes.h"

namespace art {
namespace {

using namespace shapes;

// Draws the four idle frames of one figure and adds them to the book as a sheet with a looping
// animation. Each frame runs the same drawing with its own sway and bob, taken from a sine and a
// cosine a quarter turn apart. Shapes are painted back to front, so the order of calls decides
// what covers what.
constexpr float kPi = 3.14159265f;
const Color kOutline{0.05f, 0.03f, 0.05f, 0.8f};
const Color kHalo{1.0f, 0.82f, 0.90f, 0.22f};
const Color kDress{0.96f, 0.90f, 0.93f};
const Color kDressHem{0.93f, 0.70f, 0.80f};
const Color kHair{0.34f, 0.19f, 0.25f};
const Color kHairLight{0.55f, 0.33f, 0.40f};
const Color kSkin{0.98f, 0.90f, 0.86f};
const Color kPetal{1.0f, 0.74f, 0.85f};
const Color kHeart{1.0f, 0.95f, 0.70f};

void DrawBeloved(Canvas& c, float sway, float bob) {
    // The soft edge is 38 wide around radius 22, so the halo is full within 3 units of the centre
    // and gone at 41.
    c.Fill(Circle({50, 52}, 22), kHalo, 38);

    std::vector<Shape> hair{Circle({50, 72 + bob}, 10.5f),
                            Tapered({45, 70 + bob}, {40.5f - sway, 42 + bob}, 7.5f, 2.5f),
                            Tapered({55, 70 + bob}, {58 - sway * 0.6f, 47 + bob}, 6.0f, 2.0f)};
    Shape hairShape = Union(hair);
    // The grown shape goes first; painting the hair over it leaves a rim 1.2 wide.
    c.Fill(Grow(hairShape, 1.2f), kOutline);
    c.Paint(hairShape,
            [](Vec p) { return Mix(kHair, kHairLight, Clamp01((p.y - 55) / 25) * 0.6f); });

    std::vector<Vec> dress{{45, 61 + bob}, {55, 61 + bob}, {58, 48 + bob}};
    for (int i = 0; i <= 6; ++i) {
        float t = i / 6.0f;
        // Seven hem points run right to left, odd ones raised by 1.5 for a scalloped edge. Without
        // bob, the hem keeps its height while the body moves.
        dress.push_back({66 + sway - 33 * t, 12 + (i % 2 ? 1.5f : 0) + sway * 0.3f * (1 - t)});
    }
    dress.push_back({42, 48 + bob});
    Shape dressShape = Grow(Polygon(dress), 1.0f);
    c.Fill(Grow(dressShape, 1.2f), kOutline);
    c.Paint(dressShape, [](Vec p) {
        float pleat = 0.5f + 0.5f * std::sin(p.x * 0.7f);
        return Scaled(Mix(kDressHem, kDress, Clamp01((p.y - 12) / 40)), 0.92f + 0.08f * pleat);
    });

    Shape head = Circle({50, 71 + bob}, 8.2f);
    c.Fill(Grow(head, 1.0f), kOutline);
    c.Fill(head, kSkin);
    // Painted after the skin: the overlap with the box keeps only the upper part of the circle, as
    // a fringe.
    c.Fill(Intersect(Circle({50, 72.5f + bob}, 9.2f), Box({50, 80 + bob}, {11, 5.5f})), kHair);
    for (float x : {46.8f, 53.2f}) {
        c.Fill(Capsule({x - 1.3f, 70 + bob}, {x + 1.3f, 70 + bob}, 0.6f), {0.35f, 0.18f, 0.24f});
        c.Fill(Circle({x, 67.4f + bob}, 1.6f), {1.0f, 0.62f, 0.70f, 0.45f}, 1.5f);
    }

    // Arms meeting at the chest, the flower held between the hands.
    for (float side : {-1.0f, 1.0f}) {
        Shape arm = Capsule({50 + side * 7, 58 + bob}, {50 + side * 2, 50 + bob}, 2.4f);
        c.Fill(Grow(arm, 1.0f), kOutline);
        c.Fill(arm, Scaled(kDress, 0.93f));
    }
    Vec flower{50, 51 + bob};
    c.Fill(Circle(flower, 6), WithAlpha(kPetal, 0.4f), 6);
    for (int i = 0; i < 5; ++i) {
        c.Fill(Circle(flower + Rotate({0, 2.6f}, i * 72.0f), 2.1f), kPetal);
    }
    c.Fill(Circle(flower, 1.3f), kHeart);
}

}  // namespace

void AddBeloved(ArtBook& book) {
    ArtSheet sheet{"sprites/beloved.png", {}, 4};
    for (int i = 0; i < 4; ++i) {
        float s = std::sin(i * kPi / 2);
        Canvas frame(kTileSize, kTileSize);
        // Over the four frames sway is 0, 1.3, 0, -1.3 and bob 0.8, 0.4, 0, 0.4, so a fifth would
        // equal the first and the loop closes.
        DrawBeloved(frame, 1.3f * s, 0.4f + 0.4f * std::cos(i * kPi / 2));
        sheet.frames.push_back({"beloved.idle." + std::to_string(i), std::move(frame)});
    }
    book.sheets.push_back(std::move(sheet));
    book.AddAnimation("beloved.idle", 4, true, "beloved.idle.", 4);
}

}  // namespace art
