// Textured rectangles drawn by our own loops into the output's memory: the software
// renderer's picture of the same quad in every blend, smooth or not, stretched either way and
// cut at the output's edges; and only the quads that form an upright rectangle are taken.
#include "engine/render/detail/software_quads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/video.h"
#include "engine/render/render.h"
#include "support/engine_fixture.h"

namespace {

using engine::BlendMode;
using engine::Color;
using engine::Vertex;

constexpr engine::PixelSize kSize{160, 100};
constexpr int kQuad[6] = {0, 1, 3, 1, 2, 3};
const Color kBackground{0.3f, 0.45f, 0.6f, 1};

// The corners as the world gives them, counter-clockwise from the bottom-left on the screen,
// over the texture's region [u0, u1] x [v0, v1] (v down the image).
std::vector<Vertex> Rect(float x0, float y0, float x1, float y1, Color color, float u0 = 0,
                         float v0 = 0, float u1 = 1, float v1 = 1) {
    return {{{x0, y1}, color, {u0, v1}},
            {{x1, y1}, color, {u1, v1}},
            {{x1, y0}, color, {u1, v0}},
            {{x0, y0}, color, {u0, v0}}};
}

// Colours that change along both sides, soft and clear texels among them.
engine::Image Picture(bool smooth) {
    engine::Image image(12, 16, Color{1, 1, 1});
    image.smooth = smooth;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            uint8_t* p = image.rgba.data() + (static_cast<size_t>(y) * image.width + x) * 4;
            p[0] = static_cast<uint8_t>(20 * x + 15);
            p[1] = static_cast<uint8_t>(255 - 15 * y);
            p[2] = static_cast<uint8_t>((x * y * 7) % 256);
            p[3] = static_cast<uint8_t>(x < 2 ? 0 : (y < 3 ? 120 : 255));
        }
    }
    return image;
}

class SoftwareQuadsTest : public testing_support::EngineTest {
  protected:
    engine::Image Draw(const engine::Image& image, const std::vector<std::vector<Vertex>>& quads,
                       BlendMode blend, bool ours) {
        std::string error;
        auto backend = engine::OpenHeadlessBackend(kSize, error);
        EXPECT_TRUE(backend) << error;
        engine::Image picture;
        if (!backend) return picture;
        const engine::TextureId texture = backend->CreateTexture(image, image.smooth);
        backend->BeginFrame();
        backend->Clear(kBackground);
        for (const auto& quad : quads) {
            if (ours) {
                engine::FrameBuffer frame;
                EXPECT_TRUE(backend->MapFrameBuffer(frame));
                quads_.Draw(frame, image, quad, blend);
            } else {
                backend->DrawGeometry(texture, quad, kQuad, blend);
            }
        }
        backend->EndFrame();
        EXPECT_TRUE(backend->ReadPixels(picture));
        backend->DestroyTexture(texture);
        return picture;
    }
    engine::SoftwareQuads quads_;
};

TEST_F(SoftwareQuadsTest, DrawsTheSoftwareRenderersPictureInEveryBlend) {
    const Color tint{0.8f, 0.6f, 1, 0.7f};
    const std::vector<std::vector<Vertex>> quads = {
        Rect(10.3f, 8.6f, 58.9f, 71.2f, Color::White()),            // stretched up
        Rect(70.5f, 12.25f, 78.0f, 22.75f, tint),                   // shrunk, tinted
        Rect(-14.6f, 60.2f, 30.1f, 115.3f, tint, 0.25f, 0, 0.75f),  // a region, cut off
        Rect(90.2f, 30.7f, 170.4f, 75.1f, Color::White(), 0, 0.5f, 1, 1),
    };
    const BlendMode blends[] = {BlendMode::None, BlendMode::Blend, BlendMode::Add,
                                BlendMode::Multiply};
    for (bool smooth : {false, true}) {
        const engine::Image image = Picture(smooth);
        for (BlendMode blend : blends) {
            const engine::Image ours = Draw(image, quads, blend, true);
            const engine::Image theirs = Draw(image, quads, blend, false);
            ASSERT_EQ(ours.rgba.size(), theirs.rgba.size());
            const std::string what = "blend " + std::to_string(static_cast<int>(blend)) +
                                     (smooth ? ", smooth" : ", nearest");
            size_t far = 0, changed = 0;
            double total = 0;
            for (size_t i = 0; i < ours.rgba.size(); ++i) {
                if (i % 4 == 3) continue;
                const int d = std::abs(int{ours.rgba[i]} - int{theirs.rgba[i]});
                total += d;
                if (d > 16) ++far;
                if (theirs.rgba[i] != Color::ToByte((&kBackground.r)[i % 4])) ++changed;
            }
            const size_t channels = ours.rgba.size() / 4 * 3;
            // Rounding differs by a level or two, and a smooth sample at a texel's edge a
            // little; a wrong texel, tint, blend or place differs over whole areas.
            EXPECT_LT(total / static_cast<double>(channels), 1.0) << what;
            EXPECT_LT(far, channels / 100) << what;
            EXPECT_GT(changed, channels / 4) << what << ": the quads show at all";
        }
    }
}

TEST(SoftwareQuadsShape, TakesOnlyUprightRectanglesInOneColour) {
    const Color white = Color::White();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Vertex> turned = Rect(0, 0, 10, 10, white);
    turned[1].position = {11, 2};
    std::vector<Vertex> twoColours = Rect(0, 0, 10, 10, white);
    twoColours[2].color = {1, 0, 0, 1};
    std::vector<Vertex> threeCorners = Rect(0, 0, 10, 10, white);
    threeCorners.pop_back();
    std::vector<Vertex> skewedUv = Rect(0, 0, 10, 10, white);
    skewedUv[1].uv = {1, 0.2f};
    struct Case {
        const char* what;
        std::vector<Vertex> corners;
        bool drawable;
    };
    const std::vector<Case> cases = {
        {"upright", Rect(2.5f, 3.5f, 20, 9, white), true},
        {"a region of the texture", Rect(0, 0, 10, 10, white, 0.25f, 0.5f, 0.5f, 1), true},
        {"turned", turned, false},
        {"two colours", twoColours, false},
        {"the texture skewed", skewedUv, false},
        {"mirrored", Rect(0, 0, 10, 10, white, 1, 0, 0, 1), false},
        {"upside down", Rect(0, 0, 10, 10, white, 0, 1, 1, 0), false},
        {"no width", Rect(5, 0, 5, 10, white), false},
        {"not finite", Rect(nan, 0, 10, 10, white), false},
        {"three corners", threeCorners, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::SoftwareQuads::Drawable(c.corners), c.drawable) << c.what;
    }
}

}  // namespace
