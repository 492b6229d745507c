// Light textures: the falloff a point light is drawn with (white, brightness in alpha) and
// the pale orb of a memory light.
#include "pieces.h"
#include "shapes.h"

namespace art {

float LightFalloff(float r) {
    if (r >= 1) return 0;
    float k = 1 - r * r;
    return k * k;
}

void AddLights(ArtBook& book) {
    constexpr int kSize = 256;
    Canvas falloff(kSize, kSize);
    falloff.Map([](Vec p, Color) {
        float r = (p - Vec(kSize / 2.0f, kSize / 2.0f)).Length() / (kSize / 2.0f);
        return WithAlpha(Color::White(), LightFalloff(r));
    });

    Canvas orb(64, 64);
    orb.Fill(shapes::Circle({32, 32}, 8), {0.70f, 0.80f, 1.0f, 0.45f}, 34);
    orb.Fill(shapes::Circle({32, 32}, 5), {0.92f, 0.96f, 1.0f, 0.95f}, 5);

    book.sheets.push_back(
        {"sprites/light_falloff.png", {{"light.falloff", std::move(falloff)}}, 1});
    book.sheets.push_back({"sprites/lights.png", {{"light.memory", std::move(orb)}}, 1});
}

}  // namespace art
