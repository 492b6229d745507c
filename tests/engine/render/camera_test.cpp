// The room stays whole and undistorted in any output shape.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace {

using engine::Color;
using engine::PixelSize;
using engine::Vector2;
using testing_support::Near;

TEST(ViewTest, MapsTheRoomOntoTheLetterboxedViewport) {
    struct Case {
        PixelSize output;
        engine::PixelRect room;
    };
    const Case cases[] = {
        {{1280, 720}, {0, 0, 1280, 720}},
        {{800, 600}, {0, 75, 800, 450}},       // 4:3: bars above and below
        {{2520, 1080}, {300, 0, 1920, 1080}},  // 21:9: bars at the sides
        {{333, 187}, {(333 - 187 * 16.0f / 9) / 2, 0, 187 * 16.0f / 9, 187}},  // a touch wide
    };
    for (const Case& c : cases) {
        engine::View view = engine::View::Of(engine::Camera{}, c.output);
        Vector2 topLeft = view.ToPixel({-16, 9});
        Vector2 bottomRight = view.ToPixel({16, -9});
        EXPECT_NEAR(topLeft.x, c.room.x, 0.01f) << c.output.width;
        EXPECT_NEAR(topLeft.y, c.room.y, 0.5f) << c.output.width;
        EXPECT_NEAR(bottomRight.x - topLeft.x, c.room.width, 0.01f);
        EXPECT_NEAR((bottomRight.y - topLeft.y) / (bottomRight.x - topLeft.x), 18.0f / 32, 1e-3f)
            << "square world units";
        Vector2 back = view.ToWorld(view.ToPixel({3.25f, -7.5f}));
        EXPECT_NEAR(back.x, 3.25f, 1e-4f);
        EXPECT_NEAR(back.y, -7.5f, 1e-4f);
    }
}

class LetterboxTest : public testing_support::RenderTest {
  protected:
    LetterboxTest() : RenderTest({320, 240}) { renderer().set_lightingEnabled(false); }
};

TEST_F(LetterboxTest, AtFourToThreeTheWholeRoomShowsBetweenBars) {
    renderer().camera().background = {0.2f, 0.6f, 0.3f, 1};
    constexpr Color kMarker{1, 0.5f, 0};
    // Markers in the four corner cells of the room.
    for (Vector2 corner : {Vector2{-15.5f, 8.5f}, Vector2{15.5f, 8.5f}, Vector2{-15.5f, -8.5f},
                           Vector2{15.5f, -8.5f}}) {
        AddSprite("corner", corner, kMarker, 1);
    }
    Render();
    // The room spans 320 x 180 pixels, 30 pixels from the top.
    EXPECT_TRUE(Near(PixelAt(4, 34), kMarker));
    EXPECT_TRUE(Near(PixelAt(315, 34), kMarker));
    EXPECT_TRUE(Near(PixelAt(4, 205), kMarker));
    EXPECT_TRUE(Near(PixelAt(315, 205), kMarker));
    EXPECT_TRUE(Near(PixelAt(160, 120), renderer().camera().background));
    for (int y : {0, 29, 211, 239}) {
        EXPECT_TRUE(Near(PixelAt(160, y), Color::Black())) << "bar at row " << y;
    }
}

TEST_F(LetterboxTest, SpritesReachingOutOfTheRoomStayInside) {
    AddSprite("wide", {0, 8}, {1, 1, 1}, 6);
    Render();
    EXPECT_TRUE(Near(PixelAt(160, 31), Color::White()));
    EXPECT_TRUE(Near(PixelAt(160, 25), Color::Black())) << "the bar hides what lies beyond";
}

}  // namespace
