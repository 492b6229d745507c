// The hero: a small hooded figure in a slate cloak with an ember scarf, facing right.
#include <cmath>

#include "pieces.h"
#include "shapes.h"

namespace art {
namespace {

using namespace shapes;

constexpr float kPi = 3.14159265f;
const Color kOutline{0.03f, 0.03f, 0.05f, 0.85f};
const Color kCloak{0.20f, 0.27f, 0.33f};
const Color kCloakLight{0.33f, 0.42f, 0.48f};
const Color kRim{0.95f, 0.80f, 0.58f};
const Color kLeg{0.09f, 0.09f, 0.12f};
const Color kScarf{0.86f, 0.42f, 0.22f};
const Color kScarfLight{1.0f, 0.68f, 0.40f};
const Color kFace{0.035f, 0.035f, 0.05f};
const Color kEye{1.0f, 0.88f, 0.58f};

// The whole figure leans by shearing its space about the feet.
Shape Leaned(Shape s, float lean) {
    return [=](Vec p) { return s({p.x - lean * (p.y - 10), p.y}); };
}

Shape Leg(Vec hip, float degrees, float length) {
    Vec foot = hip + Rotate({0, -length}, degrees);
    return Union(Tapered(hip, foot, 3.4f, 2.6f), Capsule(foot, foot + Vec(3.2f, 0.3f), 2.1f));
}

Shape Cloak(const HeroPose& pose) {
    float b = pose.bob;
    float hemBack = 33 - pose.hemSwing, hemFront = 66 - pose.hemSwing * 0.4f;
    float backY = 21 + b + pose.hemLift * 1.3f, frontY = 22 + b + pose.hemLift;
    std::vector<Vec> points{
        {45, 64 + b}, {56, 64 + b}, {61, 58 + b}, {64, 44 + b}, {hemFront, frontY}};
    // A softly scalloped hem from front to back.
    for (int i = 1; i < 6; ++i) {
        float t = i / 6.0f;
        float x = hemFront + (hemBack - hemFront) * t;
        float y = frontY + (backY - frontY) * t + (i % 2 ? -1.6f : 0.6f) +
                  pose.hemLift * std::sin(t * kPi) * 0.5f;
        points.push_back({x, y});
    }
    points.push_back({hemBack, backY});
    points.push_back({37, 44 + b});
    points.push_back({40, 58 + b});
    return Grow(Polygon(points), 1.2f);
}

Shape Hood(const HeroPose& pose) {
    float b = pose.bob;
    return Union(Circle({51, 69 + b}, 12.5f),
                 Tapered({46, 73 + b}, {35.5f, 75.5f + b - pose.scarfLift}, 7.5f, 1.8f));
}

Shape ScarfTail(const HeroPose& pose) {
    // The tail trails back from the knot: hanging when still, streaming when moving.
    float heading = -62 + 62 * pose.scarfLift;
    std::vector<Vec> points{{42, 60 + pose.bob}};
    for (int i = 1; i < 6; ++i) {
        float degrees = heading + std::sin(pose.scarfWave + i * 1.2f) * 9 * i / 5.0f;
        points.push_back(points.back() + Rotate({-4.0f, 0}, -degrees));
    }
    return Stroke(points, 3.0f, 1.4f);
}

void PaintLit(Canvas& c, const Shape& s, Color base, Color light, float lean) {
    // Fold shading runs along the cloak; a warm rim on the upper front edge reads as the
    // hero's own glow catching it.
    c.Paint(Grow(s, 1.3f), [](Vec) { return kOutline; });
    c.Paint(s, [=](Vec p) {
        float folds = 0.5f + 0.5f * std::sin((p.x - lean * (p.y - 10)) * 0.55f + p.y * 0.08f);
        float side = Clamp01((p.x - 38) / 28);
        Color col = Mix(base, light, side * 0.7f);
        return Scaled(col, 0.86f + 0.16f * folds + 0.004f * (p.y - 40));
    });
    c.Paint(Subtract(s, Moved(s, {-1.6f, -1.6f})), [=](Vec) { return WithAlpha(kRim, 0.6f); });
}

}  // namespace

void DrawHero(Canvas& c, const HeroPose& pose) {
    float b = pose.bob;
    float lean = pose.lean;
    Vec hip{50, 25 + b};
    Shape legBack = Leaned(Leg(hip + Vec(-2, 0), pose.legBack, pose.legLength), lean);
    Shape legFront = Leaned(Leg(hip + Vec(2, 0), pose.legFront, pose.legLength), lean);
    c.Fill(Grow(Union(legBack, legFront), 1.2f), kOutline);
    c.Fill(legBack, Scaled(kLeg, 0.8f));
    c.Fill(legFront, kLeg);

    Shape tail = Leaned(ScarfTail(pose), lean);
    c.Fill(Grow(tail, 1.2f), kOutline);
    c.Paint(tail, [](Vec p) { return Mix(kScarf, kScarfLight, Clamp01((p.y - 57) / 6)); });

    Shape cloak = Leaned(Cloak(pose), lean);
    PaintLit(c, cloak, kCloak, kCloakLight, lean);
    // Where the cloak closes in front: a shadowed fold down to the hem.
    Shape fold = Leaned(
        Tapered({57, 58 + b}, {61 - pose.hemSwing * 0.4f, 24 + b + pose.hemLift}, 0.4f, 1.0f),
        lean);
    c.Fill(Intersect(fold, cloak), Scaled(kCloak, 0.7f));
    PaintLit(c, Leaned(Hood(pose), lean), Scaled(kCloak, 1.08f), kCloakLight, lean);

    Shape knot = Leaned(Capsule({42, 60.5f + b}, {59, 60.5f + b}, 3.3f), lean);
    c.Paint(knot, [](Vec p) { return Mix(kScarf, kScarfLight, Clamp01((p.y - 58) / 5)); });

    Shape face = Leaned(Ellipse({56, 67.5f + b}, {6.2f, 7.4f}), lean);
    c.Fill(face, kFace);
    for (float x : {55.0f, 59.0f}) {
        Shape eye = Leaned(Circle({x, 68.5f + b}, 1.35f), lean);
        c.Fill(Grow(eye, 2.2f), WithAlpha(kEye, 0.22f), 2.5f);
        c.Fill(eye, kEye);
    }
}

void AddHero(ArtBook& book) {
    ArtSheet sheet{"sprites/hero.png", {}, 6};
    auto add = [&](const std::string& name, const HeroPose& pose) {
        Canvas frame(kTileSize, kTileSize);
        DrawHero(frame, pose);
        // His position stands 0.1 above his box's centre (the scene's box offset): the feet,
        // 8 pixels up the frame, meet the floor his box rests on.
        sheet.frames.push_back({name, std::move(frame), 0.5f, 0.6f});
    };
    for (int i = 0; i < 4; ++i) {
        float breath = std::sin(i * kPi / 2);
        add("hero.idle." + std::to_string(i),
            {0.5f + 0.5f * breath, 0, 0.8f * breath, 0, 4, -4, 14, i * kPi / 2, 0.2f});
    }
    for (int i = 0; i < 6; ++i) {
        // One stride a cycle: the legs swap over half way, the body rises between footfalls.
        float phase = i * 2 * kPi / 6;
        float stride = std::cos(phase);
        add("hero.run." + std::to_string(i),
            {1.6f * std::abs(std::sin(phase)), 0.12f, 4 + 1.5f * stride, 0.5f, 40 * stride,
             -40 * stride, 14, phase, 0.45f});
    }
    for (int i = 0; i < 2; ++i) {
        add("hero.jump." + std::to_string(i),
            {2.0f + i, 0.05f, 2.5f, 1.5f, 38 - 8.0f * i, -12, 13, i * 1.5f, 0.1f});
    }
    for (int i = 0; i < 2; ++i) {
        add("hero.fall." + std::to_string(i),
            {1.0f, 0, 1.0f, 4.5f + 1.5f * i, 12, -16, 14, i * 2.0f, 1.6f});
    }
    for (int i = 0; i < 2; ++i) {
        add("hero.land." + std::to_string(i),
            {-2.0f + 1.5f * i, 0, -1.0f, -0.5f, 32 - 12.0f * i, -28 + 10.0f * i, 11.5f, 0, -0.2f});
    }
    book.sheets.push_back(std::move(sheet));
    book.AddAnimation("hero.idle", 5, true, "hero.idle.", 4);
    book.AddAnimation("hero.run", 12, true, "hero.run.", 6);
    book.AddAnimation("hero.jump", 8, false, "hero.jump.", 2);
    book.AddAnimation("hero.fall", 8, true, "hero.fall.", 2);
    book.AddAnimation("hero.land", 12, false, "hero.land.", 2);
}

}  // namespace art
