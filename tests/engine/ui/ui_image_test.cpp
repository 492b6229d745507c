/*
 * Draws a single image into a small output and reads pixels back to see which part of it was
 * covered and in what colour. The fill cases are a table of method, amount and sample pixels, run
 * through one parameterised test. A separate test covers the choice of a region from a picture and
 * its tint.
 */
#include "engine/ui/ui_image.h"

#include <memory>

#include "ui_scene.h"

namespace {

using engine::Color;
using engine::ui::FillMethod;
using namespace ui_testing;

// A 192 x 108 output shows the canvas at a tenth: a 960 x 960 canvas rect is 96 x 96 pixels.
class UiImageTest : public UiDrawTest {
  protected:
    // Makes its own output and canvas, so it is meant to be called once per test. The output is
    // checked with EXPECT because ASSERT can only be used in functions that return void.
    engine::Image DrawFilled(FillMethod method, float amount) {
        EXPECT_TRUE(OpenOutput(192, 108));
        engine::GameObject& canvas = MakeCanvas(scene());
        auto& image =
            MakeElement(canvas, "Image", {0, 0}, {960, 960}).AddComponent<engine::ui::Image>();
        image.set_fillMethod(method);
        image.set_fillAmount(amount);
        return Draw();
    }
};

// The amount is a fraction of the whole fill. An empty list of pixels checks nothing on that side.
struct FillCase {
    const char* name;
    FillMethod method;
    float amount;
    // Pixels expected lit and dark, in the 96 x 96 square.
    std::vector<std::pair<int, int>> lit, dark;
};

class ImageFill : public UiImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, CoversTheFilledPartOnly) {
    const FillCase& c = GetParam();
    engine::Image frame = DrawFilled(c.method, c.amount);
    // The image is white over black, so the red byte alone tells lit from dark. The limits 200 and
    // 50 leave some room for rounding and soft edges.
    for (auto [x, y] : c.lit) EXPECT_GT(frame.PixelAt(x, y)[0], 200) << x << "," << y;
    for (auto [x, y] : c.dark) EXPECT_LT(frame.PixelAt(x, y)[0], 50) << x << "," << y;
}

// A quarter of 96 pixels is 24: the horizontal fill covers columns 0 to 23, so 20 is lit and 30
// dark, and the vertical one covers rows 72 to 95, so 75 is lit and 60 dark. Without a fill method
// the amount is ignored, and 0.1 still covers the square; column 100 lies outside it. The last
// argument turns each case's name into the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFill,
    ::testing::Values(FillCase{"whole", FillMethod::None, 0.1f, {{2, 2}, {93, 93}}, {{100, 50}}},
                      FillCase{"horizontalQuarter",
                               FillMethod::Horizontal,
                               0.25f,
                               {{5, 50}, {20, 90}},
                               {{30, 50}, {90, 5}}},
                      FillCase{"verticalFromBottom",
                               FillMethod::Vertical,
                               0.25f,
                               {{50, 90}, {5, 75}},
                               {{50, 60}, {50, 5}}},
                      // A quarter turn from twelve o'clock: the top-right quadrant.
                      FillCase{"radialQuarter",
                               FillMethod::Radial360,
                               0.25f,
                               {{70, 20}, {90, 45}},
                               {{20, 20}, {70, 70}, {20, 70}}},
                      // Three quarters: everything but the top-left quadrant.
                      FillCase{"radialThreeQuarters",
                               FillMethod::Radial360,
                               0.75f,
                               {{70, 20}, {70, 70}, {20, 70}},
                               {{20, 20}}},
                      FillCase{"radialEmpty", FillMethod::Radial360, 0, {}, {{70, 20}, {48, 48}}},
                      FillCase{"horizontalEmpty", FillMethod::Horizontal, 0, {}, {{2, 50}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiImageTest, ShowsTheSpriteRegionTintedByItsColour) {
    // A picture whose left half is red and right half green; the image shows the right half.
    auto picture = std::make_shared<engine::Image>(4, 2, Color(1, 0, 0, 1));
    for (int y = 0; y < 2; ++y) {
        picture->SetPixel(2, y, {0, 1, 0, 1});
        picture->SetPixel(3, y, {0, 1, 0, 1});
    }
    ASSERT_TRUE(OpenOutput(192, 108));
    engine::GameObject& canvas = MakeCanvas(scene());
    auto& image =
        MakeElement(canvas, "Image", {0, 0}, {960, 960}).AddComponent<engine::ui::Image>();
    // The region starts at column 2, row 0 and is 2 x 2, which leaves out the red half.
    image.set_sprite({picture, 2, 0, 2, 2});
    image.set_color({0.5f, 0.5f, 0.5f, 1});
    engine::Image frame = Draw();
    const uint8_t* centre = frame.PixelAt(48, 48);
    // Red would show here if the whole picture were stretched over the rect. Green is the
    // picture's 1 times the tint's 0.5, about 128.
    EXPECT_LT(centre[0], 20);
    EXPECT_NEAR(centre[1], 128, 4);
}

}  // namespace
