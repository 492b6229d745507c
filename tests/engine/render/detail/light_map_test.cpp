// Point lights as a player sees them: bright at the centre, fading out, ambient beyond.
#include "engine/render/detail/light_map.h"

#include <gtest/gtest.h>

#include "engine/render/render_fixture.h"

namespace {

using engine::Color;
using engine::Vector2;
using testing_support::Near;

// Most tests read single pixels and compare them with ambient plus the lights reaching that point,
// clipped at 1. Tests that need another world colour replace the background before rendering.
class LightMapTest : public testing_support::RenderTest {
  protected:
    LightMapTest() {
        // A white world, so what shows is the light map itself.
        renderer().camera().background = Color::White();
        renderer().set_ambient(kAmbient);
    }

    // Adds a light at full strength up to the inner radius and fading to nothing at the outer one.
    // It stays in the scene for later renders; the returned reference lets a test switch off or
    // destroy its object.
    engine::PointLight& AddLight(Vector2 at, Color color, float intensity, float inner,
                                 float outer) {
        auto& object = scene().CreateObject("light");
        object.transform().set_localPosition(at);
        auto& light = object.AddComponent<engine::PointLight>();
        light.color = color;
        light.intensity = intensity;
        light.innerRadius = inner;
        light.outerRadius = outer;
        return light;
    }

    // The three channels differ, so a swapped channel would fail the comparisons.
    static constexpr Color kAmbient{0.1f, 0.12f, 0.2f, 1};
};

TEST_F(LightMapTest, CentreIsLitAndBeyondTheOuterRadiusIsAmbient) {
    AddLight({-4, 0}, Color::White(), 1, 1, 3);
    Render();
    EXPECT_TRUE(Near(At({-4, 0}), Color::White()));
    EXPECT_TRUE(Near(At({-4, 0.9f}), Color::White())) << "inside the inner radius";
    // These points lie 3.5, 3.6, about 4.7 and about 14.9 units from the light, all past its outer
    // radius of 3.
    for (Vector2 beyond :
         {Vector2{-4, 3.5f}, Vector2{-0.4f, 0}, Vector2{-8, -2.5f}, Vector2{10, 5}}) {
        EXPECT_TRUE(Near(At(beyond), kAmbient)) << beyond.x << ", " << beyond.y;
    }
    // Halfway through the falloff: between the two, and darker further out.
    Color mid = At({-2, 0}), outer = At({-1.5f, 0});
    // The samples are 2 and 2.5 units out, between the radii 1 and 3. The bounds are loose, so
    // they do not pin the exact curve.
    EXPECT_GT(mid.r, kAmbient.r + 0.1f);
    EXPECT_LT(mid.r, 0.9f);
    EXPECT_LT(outer.r, mid.r);
}

TEST_F(LightMapTest, LightColourAndIntensityTintTheCentre) {
    struct Case {
        Color color;
        float intensity;
        Color centre;  // ambient plus the light, clipped at white
    };
    // For example, 0.4 at intensity 2 adds 0.8, giving 0.9, 0.92 and 1.0 over the ambient. Red at
    // full strength would reach 1.1 and is clipped to 1.
    const Case cases[] = {
        {{1, 0, 0}, 1, {1, kAmbient.g, kAmbient.b}},
        {{0.4f, 0.4f, 0.4f}, 1, {0.5f, 0.52f, 0.6f}},
        {{0.4f, 0.4f, 0.4f}, 2, {0.9f, 0.92f, 1.0f}},
        {{0.5f, 0.25f, 0}, 0, kAmbient},
    };
    for (const Case& c : cases) {
        auto& light = AddLight({0, 0}, c.color, c.intensity, 1, 2);
        Render();
        EXPECT_TRUE(Near(At({0, 0}), c.centre)) << "intensity " << c.intensity;
        // Every case puts its light at the origin, so the last one must be gone before the next is
        // drawn, or the two would add up.
        scene().Destroy(light.gameObject());
        StepFrame();
    }
}

TEST_F(LightMapTest, OverlappingLightsAdd) {
    // The origin is 1 unit from both lights, so each gives it the same share. At 0.3 a channel the
    // sum stays at or below 0.8, clear of the clipping that would hide the doubling.
    AddLight({-1, 0}, {0.3f, 0.3f, 0.3f}, 1, 0, 3);
    Render();
    Color one = At({0, 0});
    AddLight({1, 0}, {0.3f, 0.3f, 0.3f}, 1, 0, 3);
    Render();
    Color two = At({0, 0});
    // Ambient counts once however many lights there are, so it is taken off before comparing.
    EXPECT_NEAR(two.r - kAmbient.r, 2 * (one.r - kAmbient.r), 0.03f);
}

TEST_F(LightMapTest, LightsMultiplyTheWorldAndNeverBrightenIt) {
    renderer().camera().background = {0.5f, 0.25f, 0.5f, 1};
    // Intensity 3 would triple the background if the map were not clipped at 1.
    AddLight({0, 0}, Color::White(), 3, 1, 2);
    Render();
    EXPECT_TRUE(Near(At({0, 0}), {0.5f, 0.25f, 0.5f}));
    EXPECT_TRUE(Near(At({6, 0}), {0.5f * kAmbient.r, 0.25f * kAmbient.g, 0.5f * kAmbient.b}));
}

TEST_F(LightMapTest, InactiveLightsAndDisabledLightingLeaveTheirMark) {
    auto& light = AddLight({0, 0}, Color::White(), 1, 1, 2);
    light.gameObject().SetActive(false);
    Render();
    EXPECT_TRUE(Near(At({0, 0}), kAmbient)) << "an inactive light casts nothing";
    renderer().set_lightingEnabled(false);
    Render();
    // The light is still inactive and this point is outside its radius, so white here means the
    // map was not applied.
    EXPECT_TRUE(Near(At({6, 3}), Color::White())) << "unlit, the world shows as it is";
}

TEST_F(LightMapTest, UnlitMaterialsGlowOverTheDark) {
    renderer().camera().background = {0, 0, 0, 1};
    auto glow = std::make_shared<engine::Material>("glow");
    glow->unlit = true;
    AddSprite("lit", {-4, 0}, {1, 0.5f, 0}, 2);
    AddSprite("unlit", {4, 0}, {1, 0.5f, 0}, 2).set_sharedMaterial(glow);
    // An unlit sprite under a lit one still comes out on top.
    AddSprite("above", {-4, 0}, {0, 1, 0}, 1, -5).set_sharedMaterial(glow);
    Render();
    EXPECT_TRUE(Near(At({4, 0}), {1, 0.5f, 0}));
    // This point is 0.8 from the lit sprite's centre, beside the green one. With no lights, only
    // the ambient share of its colour remains: 0.1, 0.06, 0.
    EXPECT_TRUE(Near(At({-3.2f, 0}), {kAmbient.r, 0.5f * kAmbient.g, 0}));
    EXPECT_TRUE(Near(At({-4, 0}), {0, 1, 0}));
}

TEST(FalloffTest, FullInsideSmoothBetweenNothingAtTheRim) {
    using engine::FalloffAtlas;
    // The first argument is the inner radius and the second the distance, both as fractions of the
    // outer radius. At 0.75, halfway from 0.5 to 1, the result is one half.
    EXPECT_FLOAT_EQ(FalloffAtlas::Falloff(0.5f, 0.2f), 1);
    EXPECT_FLOAT_EQ(FalloffAtlas::Falloff(0.5f, 0.5f), 1);
    EXPECT_FLOAT_EQ(FalloffAtlas::Falloff(0.5f, 0.75f), 0.5f);
    EXPECT_FLOAT_EQ(FalloffAtlas::Falloff(0.5f, 1), 0);
    EXPECT_FLOAT_EQ(FalloffAtlas::Falloff(1, 1), 0) << "a hard disc ends at its rim";
    float last = 1;
    for (float d = 0; d <= 1.0f; d += 0.05f) {
        float f = FalloffAtlas::Falloff(0.2f, d);
        // Equal neighbours are allowed because the curve is flat up to 0.2.
        EXPECT_LE(f, last);
        last = f;
    }
    // The baked discs carry the same curve; the border between cells stays dark.
    engine::Image atlas = FalloffAtlas::Bake();
    int c = FalloffAtlas::kCellSize / 2;
    // Alpha carries the falloff: full at the first cell's centre, zero at its left and right
    // edges.
    EXPECT_EQ(atlas.PixelAt(c, c)[3], 255);
    EXPECT_EQ(atlas.PixelAt(0, c)[3], 0);
    EXPECT_EQ(atlas.PixelAt(FalloffAtlas::kCellSize - 1, c)[3], 0);
    EXPECT_EQ(FalloffAtlas::CellFor(0), 0);
    EXPECT_EQ(FalloffAtlas::CellFor(1), FalloffAtlas::kRatioSteps - 1);
    // A ratio above 1 is clamped to the last cell.
    EXPECT_EQ(FalloffAtlas::CellFor(7), FalloffAtlas::kRatioSteps - 1);
}

}  // namespace
