// What the camera frames stays whole and undistorted in any output shape.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace {

using engine::Color;
using engine::PixelSize;
using engine::Vector2;
using testing_support::Near;

// Each expected area follows from one scale for both axes, the smaller of output width over framed
// width and output height over framed height, with the leftover split evenly. For 32 x 18 in 800 x
// 600 that is 25 pixels per unit: 450 rows are used and 75 stay free above and below.
TEST(ViewTest, MapsTheFramedAreaOntoTheLetterboxedViewport) {
    struct Case {
        Vector2 framed;
        PixelSize output;
        engine::PixelRect area;
    };
    const Case cases[] = {
        {{32, 18}, {1280, 720}, {0, 0, 1280, 720}},
        {{32, 18}, {800, 600}, {0, 75, 800, 450}},       // 4:3: bars above and below
        {{32, 18}, {2520, 1080}, {300, 0, 1920, 1080}},  // 21:9: bars at the sides
        {{32, 18}, {333, 187}, {(333 - 187 * 16.0f / 9) / 2, 0, 187 * 16.0f / 9, 187}},
        {{4, 3}, {800, 600}, {0, 0, 800, 600}},
        {{10, 40}, {800, 600}, {325, 0, 150, 600}},   // tall: bars at the sides
        {{1, 0.5f}, {800, 600}, {0, 100, 800, 400}},  // less than a unit high
    };
    for (const Case& c : cases) {
        engine::Camera camera;
        camera.Frame(c.framed);
        engine::View view = engine::View::Of(camera, c.output);
        // World y grows upwards and pixel y downwards, so the top left corner has the positive y.
        Vector2 topLeft = view.ToPixel({-c.framed.x / 2, c.framed.y / 2});
        Vector2 bottomRight = view.ToPixel({c.framed.x / 2, -c.framed.y / 2});
        EXPECT_NEAR(topLeft.x, c.area.x, 0.01f) << c.output.width;
        EXPECT_NEAR(topLeft.y, c.area.y, 0.5f) << c.output.width;
        EXPECT_NEAR(bottomRight.x - topLeft.x, c.area.width, 0.01f);
        EXPECT_NEAR(bottomRight.y - topLeft.y, c.area.height, 0.5f);
        EXPECT_NEAR((bottomRight.y - topLeft.y) / (bottomRight.x - topLeft.x),
                    c.framed.y / c.framed.x, 1e-3f)
            << "square world units";
        // In the 4 x 3 and 1 x 0.5 cases this point lies outside the framed area, so the mapping
        // must not clamp in either direction.
        Vector2 back = view.ToWorld(view.ToPixel({3.25f, -7.5f}));
        EXPECT_NEAR(back.x, 3.25f, 1e-4f);
        EXPECT_NEAR(back.y, -7.5f, 1e-4f);
    }
}

TEST(ViewTest, TheCameraCentreLandsInTheMiddleOfTheViewport) {
    engine::Camera camera;
    camera.Frame({32, 18});
    camera.center = {5, -2};
    engine::View view = engine::View::Of(camera, {1280, 720});
    Vector2 middle = view.ToPixel({5, -2});
    EXPECT_NEAR(middle.x, 640, 0.01f);
    EXPECT_NEAR(middle.y, 360, 0.01f);
    // At 40 pixels per unit, pixel (0, 0) is 640 / 40 = 16 units left of the centre and 360 / 40 =
    // 9 above it.
    Vector2 back = view.ToWorld({0, 0});
    EXPECT_NEAR(back.x, 5 - 16, 1e-4f);
    EXPECT_NEAR(back.y, -2 + 9, 1e-4f);
}

// Two units in the 200 rows give 100 pixels per unit; the square is then 200 wide and starts at
// (300 - 200) / 2 = 50.
TEST(ViewTest, AnUnframedCameraShowsASquareOfTwoUnits) {
    engine::View view = engine::View::Of(engine::Camera{}, {300, 200});
    EXPECT_NEAR(view.ToPixel({-1, 1}).x, 50, 0.01f);
    EXPECT_NEAR(view.ToPixel({1, -1}).x, 250, 0.01f);
    EXPECT_NEAR(view.pixelsPerUnit, 100, 0.01f);
}

class LetterboxTest : public testing_support::RenderTest {
  protected:
    // With lighting off, the pixels read back can be compared with the plain colours given to the
    // sprites.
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
    // Rows 29 and 211 lie close to the room's edges at 30 and 210, so a bar that is too short
    // shows up here.
    for (int y : {0, 29, 211, 239}) {
        EXPECT_TRUE(Near(PixelAt(160, y), Color::Black())) << "bar at row " << y;
    }
}

TEST_F(LetterboxTest, SpritesReachingOutOfTheRoomStayInside) {
    // The centre is one unit under the room's top edge at y = 9. Row 31 is just inside that edge,
    // row 25 half a unit beyond it.
    AddSprite("wide", {0, 8}, {1, 1, 1}, 6);
    Render();
    EXPECT_TRUE(Near(PixelAt(160, 31), Color::White()));
    EXPECT_TRUE(Near(PixelAt(160, 25), Color::Black())) << "the bar hides what lies beyond";
}

}  // namespace
