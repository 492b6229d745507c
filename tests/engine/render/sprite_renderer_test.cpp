// Sprites: region, pivot, pixels per unit, tint and flips, as drawn.
#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace {

using engine::Color;
using engine::Vector2;
using testing_support::Near;

constexpr Color kRed{1, 0, 0}, kBlue{0, 0, 1}, kGreen{0, 1, 0}, kWhite{1, 1, 1};

// 4 x 2 pixels: left half red, right half blue, then a green column for a second region.
std::shared_ptr<engine::Image> Sheet() {
    // Every pixel is overwritten below: columns 0 and 1 red, 2 and 3 blue, 4 and 5 green.
    auto image = std::make_shared<engine::Image>(6, 2, kWhite);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 6; ++x) image->SetPixel(x, y, x < 2 ? kRed : x < 4 ? kBlue : kGreen);
    }
    // Without smoothing, neighbouring columns don't blend, so samples near a region's edge keep
    // its pure colour.
    image->smooth = false;
    return image;
}

class SpriteRendererTest : public testing_support::RenderTest {
  protected:
    // Unlit, so the pixels read back can be compared directly with the sprite's own colours.
    SpriteRendererTest() { renderer().set_lightingEnabled(false); }

    engine::SpriteRenderer& Add(engine::Sprite sprite) {
        auto& sr = scene().CreateObject("sprite").AddComponent<engine::SpriteRenderer>();
        sr.sprite = std::move(sprite);
        return sr;
    }
};

TEST_F(SpriteRendererTest, FlipsMirrorThePictureAboutThePivot) {
    struct Case {
        bool flipX;
        Color left, right;
    };
    // One unit per pixel: the red/blue region is 4 x 2 units, centred on the origin.
    for (const Case& c : {Case{false, kRed, kBlue}, Case{true, kBlue, kRed}}) {
        // The sprite covers x from -2 to 2 and y from -1 to 1. Samples at x -1 and 1 hit the
        // middle of each half, and y 1.5 lies just above it.
        auto& sr = Add(engine::Sprite::Create(Sheet(), {0, 0, 4, 2}, {0.5f, 0.5f}, 1));
        sr.flipX = c.flipX;
        Render();
        EXPECT_TRUE(Near(At({-1, 0}), c.left)) << "flipX " << c.flipX;
        EXPECT_TRUE(Near(At({1, 0}), c.right)) << "flipX " << c.flipX;
        EXPECT_TRUE(Near(At({0, 1.5f}), renderer().camera().background));
        scene().Destroy(sr.gameObject());
        // Steps a frame after Destroy so that the old sprite is gone before the next case draws in
        // the same place.
        StepFrame();
    }
}

TEST_F(SpriteRendererTest, PivotRegionScaleAndTint) {
    // The green column alone, pivot at its bottom-left, 2 units a pixel, placed at (3, -2).
    auto& sr = Add(engine::Sprite::Create(Sheet(), {4, 0, 2, 2}, {0, 0}, 0.5f));
    // Two pixels at half a pixel a unit make 4 units, so the square spans x 3 to 7 and y -2 to 2.
    // The samples lie 0.2 inside or outside those edges.
    sr.transform().set_localPosition({3, -2, 0});
    Render();
    EXPECT_TRUE(Near(At({3.2f, -1.8f}), kGreen));
    EXPECT_TRUE(Near(At({6.8f, 1.8f}), kGreen));
    EXPECT_TRUE(Near(At({2.8f, -1.8f}), renderer().camera().background)) << "left of the pivot";
    EXPECT_TRUE(Near(At({7.2f, 0}), renderer().camera().background));
    // Scaling works about the pivot, so the bottom-left corner stays at (3, -2) and the 2-unit
    // square now ends at (5, 0). The tint multiplies the green down to 0.5.
    sr.transform().set_localScale({0.5f, 0.5f, 1});
    sr.color = {0.5f, 0.5f, 0.5f, 1};
    Render();
    EXPECT_TRUE(Near(At({4.8f, -0.2f}), {0, 0.5f, 0}));
    EXPECT_TRUE(Near(At({5.2f, 0.2f}), renderer().camera().background));
    engine::SpriteBounds b = sr.worldBounds();
    EXPECT_NEAR(b.min.x, 3, 1e-5f);
    EXPECT_NEAR(b.max.y, 0, 1e-5f);
}

TEST_F(SpriteRendererTest, TransparentColourDrawsNothing) {
    auto& sr = Add(engine::Sprite::Create(Sheet(), {0, 0, 4, 2}, {0.5f, 0.5f}, 1));
    sr.color = {1, 1, 1, 0};
    Render();
    EXPECT_TRUE(Near(At({-1, 0}), renderer().camera().background));
    // The renderer must skip the sprite altogether, not submit an invisible quad.
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 0);
}

TEST(SpriteTest, TextureCoordinatesFollowTheRegion) {
    engine::Sprite s = engine::Sprite::Create(Sheet(), {4, 0, 2, 2}, {0.5f, 0.5f}, 1);
    // u runs from 4/6 to 6/6 across the six-pixel sheet. v grows downwards, so the bottom of the
    // region is 1 and the top 0.
    Vector2 bottomLeft = s.UvAt(s.bounds().min), topRight = s.UvAt(s.bounds().max);
    EXPECT_FLOAT_EQ(bottomLeft.x, 4.0f / 6);
    EXPECT_FLOAT_EQ(bottomLeft.y, 1);
    EXPECT_FLOAT_EQ(topRight.x, 1);
    EXPECT_FLOAT_EQ(topRight.y, 0);
    EXPECT_FALSE(engine::Sprite{}.valid());
}

}  // namespace
