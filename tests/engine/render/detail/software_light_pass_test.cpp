// The light map drawn over the output's memory and the one drawn through a render target (as
// a GPU renderer draws it) give the same picture.
#include "engine/render/detail/software_light_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/video.h"
#include "engine/render/no_frame_buffer.h"
#include "engine/render/render.h"
#include "support/engine_fixture.h"

namespace {

using engine::Color;
using engine::PixelSize;
using engine::Vector2;

class LightPathsTest : public testing_support::EngineTest {
  protected:
    struct LightAt {
        Vector2 at;
        Color color;
        float intensity, inner, outer;
    };

    // A striped world under lights of every kind: white and coloured, soft and hard-edged,
    // brighter than 1, overlapping, and one half outside the view.
    void BuildScene() {
        auto stripe = [&](float x, Color color) {
            auto& o = scene().CreateObject("stripe");
            o.transform().set_localPosition({x, 0});
            auto& sprite = o.AddComponent<engine::SpriteRenderer>();
            sprite.sprite = engine::Sprite::Create(std::make_shared<engine::Image>(4, 4, color), {},
                                                   {0.5f, 0.5f}, 0.5f);
        };
        stripe(-12, {0.9f, 0.8f, 0.7f});
        stripe(-4, {0.3f, 0.9f, 0.5f});
        stripe(4, {1, 1, 1});
        stripe(12, {0.6f, 0.4f, 0.9f});
        lights_ = {
            {{-10, 2}, {1, 0.85f, 0.6f}, 1, 1, 4},     {{-3, -1}, {0.6f, 0.7f, 1}, 1.6f, 0, 3},
            {{-1, 0}, {1, 0.6f, 0.8f}, 0.7f, 2, 2.5f}, {{6, 3}, {0.8f, 0.8f, 0.8f}, 2.5f, 0.5f, 2},
            {{15.5f, -6}, {1, 1, 1}, 1, 1, 5},         {{9, -4}, {0.2f, 1, 0.3f}, 1, 0.6f, 2},
        };
        for (const LightAt& l : lights_) {
            auto& o = scene().CreateObject("light");
            o.transform().set_localPosition(l.at);
            auto& light = o.AddComponent<engine::PointLight>();
            light.color = l.color;
            light.intensity = l.intensity;
            light.innerRadius = l.inner;
            light.outerRadius = l.outer;
        }
    }

    engine::Image Draw(engine::RenderBackend& backend, engine::RenderBackend& readFrom,
                       int divisor) {
        engine::WorldRenderer renderer(backend);
        renderer.camera().Frame({32, 18});
        renderer.camera().background = {0.8f, 0.8f, 0.8f, 1};
        renderer.set_ambient({0.1f, 0.12f, 0.2f, 1});
        renderer.set_lightMapDivisor(divisor);
        renderer.Render(scene());
        view_ = renderer.view();
        engine::Image picture;
        EXPECT_TRUE(readFrom.ReadPixels(picture));
        return picture;
    }

    std::vector<LightAt> lights_;
    engine::View view_;
};

TEST_F(LightPathsTest, MemoryAndRenderTargetDrawTheSamePicture) {
    BuildScene();
    StepFrame();
    struct Case {
        PixelSize output;
        int divisor;
    };
    // 16:9, and letterboxed both ways so that the map lies off the output's corner.
    const Case cases[] = {
        {{320, 180}, 1}, {{320, 180}, 2}, {{320, 180}, 4}, {{320, 240}, 2}, {{400, 180}, 4}};
    for (const Case& c : cases) {
        std::string error;
        auto inMemory = engine::OpenHeadlessBackend(c.output, error);
        auto throughTarget = engine::OpenHeadlessBackend(c.output, error);
        ASSERT_TRUE(inMemory && throughTarget) << error;
        engine::FrameBuffer frame;
        ASSERT_TRUE(inMemory->MapFrameBuffer(frame)) << "the headless output is in memory";
        testing_support::NoFrameBuffer gpuLike(*throughTarget);

        engine::Image a = Draw(*inMemory, *inMemory, c.divisor);
        engine::Image b = Draw(gpuLike, *throughTarget, c.divisor);
        ASSERT_EQ(a.rgba.size(), b.rgba.size());
        const size_t channels = a.rgba.size() / 4 * 3;
        int worst = 0;
        double total = 0;
        size_t far = 0, lit = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i) {
            if (i % 4 == 3) continue;
            int d = std::abs(int{a.rgba[i]} - int{b.rgba[i]});
            worst = std::max(worst, d);
            total += d;
            if (d > 24) ++far;
            if (a.rgba[i] > 60) ++lit;
        }
        std::string what = std::to_string(c.output.width) + " x " +
                           std::to_string(c.output.height) + " / " + std::to_string(c.divisor);
        // The software rasteriser places a render target's texels up to half a texel off
        // their centres, so steep rims differ by a few dozen levels in a thin ring; a light
        // missing, misplaced, of the wrong size or colour differs over whole discs.
        EXPECT_LT(total / static_cast<double>(channels), 2.5) << what;
        EXPECT_LT(far, channels * 3 / 200) << what;
        EXPECT_GT(lit, channels / 20) << what << ": the lights show at all";
        // Where the falloff is flat, at each light's centre, the two agree closely.
        for (const LightAt& light : lights_) {
            engine::Vector2 p = view_.ToPixel(light.at);
            int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
            if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(a.PixelAt(x, y)[k], b.PixelAt(x, y)[k], 8)
                    << what << ", light at " << light.at.x << ", " << light.at.y;
            }
        }
    }
}

// Lights no scene should hold still draw a sound picture both ways: an absurd intensity is
// clipped white (and is no endless loop of layers), a negative or NaN channel adds nothing,
// and a NaN intensity or radius adds no light at all.
TEST_F(LightPathsTest, ExtremeLightsAreClippedTheSameBothWays) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    lights_ = {
        {{-10, 0}, {1, 1, 1}, 1e9f, 1, 2},
        {{-3, 0}, {-1, 0.5f, nan}, 1, 1, 2},
        {{4, 0}, {1, 1, 1}, nan, 1, 2},
        {{11, 0}, {1, 1, 1}, 1, 1, nan},
    };
    for (const LightAt& l : lights_) {
        auto& o = scene().CreateObject("light");
        o.transform().set_localPosition(l.at);
        auto& light = o.AddComponent<engine::PointLight>();
        light.color = l.color;
        light.intensity = l.intensity;
        light.innerRadius = l.inner;
        light.outerRadius = l.outer;
    }
    StepFrame();
    // Background 0.8 under ambient (0.1, 0.12, 0.2): what each centre should show.
    const int ambient[3] = {20, 24, 41};
    const int expected[4][3] = {{204, 204, 204},
                                {ambient[0], 127, ambient[2]},
                                {ambient[0], ambient[1], ambient[2]},
                                {ambient[0], ambient[1], ambient[2]}};
    std::string error;
    auto inMemory = engine::OpenHeadlessBackend({320, 180}, error);
    auto throughTarget = engine::OpenHeadlessBackend({320, 180}, error);
    ASSERT_TRUE(inMemory && throughTarget) << error;
    testing_support::NoFrameBuffer gpuLike(*throughTarget);
    engine::Image a = Draw(*inMemory, *inMemory, 2);
    engine::Image b = Draw(gpuLike, *throughTarget, 2);
    for (size_t i = 0; i < lights_.size(); ++i) {
        engine::Vector2 p = view_.ToPixel(lights_[i].at);
        int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(a.PixelAt(x, y)[k], expected[i][k], 3) << "in memory, light " << i;
            EXPECT_NEAR(b.PixelAt(x, y)[k], expected[i][k], 3) << "through a target, light " << i;
        }
    }
}

// One pass kept from frame to frame, as the renderer keeps it, draws each frame as a fresh
// pass would: a light that moved, went out or came in leaves nothing of the last frame behind,
// the map's size may change between frames, and the viewport may lie off the output's whole
// pixels, where a map at half size is not each texel twice over.
TEST(SoftwareLightPassFrames, EachFrameIsDrawnAsByAFreshPass) {
    using engine::LightInstance;
    auto viewOf = [](engine::PixelRect viewport) {
        engine::View view;
        view.viewport = viewport;
        view.halfWidth = 16;
        view.halfHeight = 9;
        view.pixelsPerUnit = viewport.width / 32;
        return view;
    };
    const engine::View whole = viewOf({0, 0, 320, 180});
    const engine::View offGrid = viewOf({3.5f, 1.25f, 313, 176.1f});
    const LightInstance warm{{-6, 1}, {1, 0.7f, 0.4f}, 1.5f, 0.5f, 4};
    const LightInstance cool{{5, -2}, {0.4f, 0.6f, 1}, 1, 1, 3};
    const LightInstance moved{{9, 3}, {1, 0.7f, 0.4f}, 1.5f, 0.5f, 4};
    const Color ambient{0.1f, 0.12f, 0.2f, 1};
    struct Frame {
        const char* what;
        engine::View view;
        int divisor;
        std::vector<LightInstance> lights;
    };
    const Frame frames[] = {
        {"two lights", whole, 2, {warm, cool}},
        {"one moved, one out", whole, 2, {moved}},
        {"none", whole, 2, {}},
        {"both again", whole, 2, {warm, cool}},
        {"at full size", whole, 1, {cool}},
        {"at a quarter", whole, 4, {warm, moved}},
        {"off the whole pixels", offGrid, 2, {warm, cool}},
        {"off them, one moved", offGrid, 2, {moved, cool}},
        {"back at half size", whole, 2, {moved}},
    };
    auto draw = [&](engine::SoftwareLightPass& pass, const Frame& f) {
        std::vector<uint32_t> pixels(320 * 180, 0xFFC0D0E0u);
        pass.Render(f.view, f.lights, ambient, f.divisor,
                    engine::FrameBuffer{pixels.data(), 320, 180, 320});
        return pixels;
    };
    engine::SoftwareLightPass kept;
    for (const Frame& f : frames) {
        engine::SoftwareLightPass fresh;
        const std::vector<uint32_t> want = draw(fresh, f);
        const std::vector<uint32_t> got = draw(kept, f);
        ASSERT_EQ(got, want) << f.what;
        // The frame is lit where its lights are and darkened elsewhere, not left as it was.
        EXPECT_NE(std::count(got.begin(), got.end(), 0xFFC0D0E0u),
                  static_cast<ptrdiff_t>(got.size()))
            << f.what;
    }
}

// A map at half size whose viewport starts an odd number of pixels before the output's left
// edge begins on a texel's second pixel; one a pixel after it, on a first. The same view either
// way: each output pixel shows the texel its centre falls in. A viewport wholly off the output
// touches nothing.
TEST(SoftwareLightPassFrames, HalfSizeTexelsCoverTheirOwnPixelsWhereverTheViewStarts) {
    constexpr int kWidth = 340, kHeight = 180;
    // No ambient, and one that every pixel the light misses is multiplied by.
    for (const engine::Color ambient :
         {engine::Color{0, 0, 0, 1}, engine::Color{0.2f, 0.5f, 0.7f, 1}}) {
        auto render = [&ambient](float x) {
            engine::View view;
            view.viewport = {x, 0, 320, 180};
            view.halfWidth = 16;
            view.halfHeight = 9;
            view.pixelsPerUnit = 10;
            std::vector<uint32_t> pixels(kWidth * kHeight, 0xFFFFFFFFu);
            engine::SoftwareLightPass pass;
            // Over most of the view, steep enough that neighbouring texels differ.
            const engine::LightInstance light{{0, 0}, {1, 1, 1}, 1, 0, 15};
            pass.Render(view, std::span(&light, 1), ambient, 2,
                        engine::FrameBuffer{pixels.data(), kWidth, kHeight, kWidth});
            return pixels;
        };
        const uint32_t ambientWord =
            0xFF000000u | uint32_t{engine::Color::ToByte(ambient.r)} << 16 |
            uint32_t{engine::Color::ToByte(ambient.g)} << 8 | engine::Color::ToByte(ambient.b);
        const std::vector<uint32_t> late = render(1);
        for (int early : {-1, -41}) {
            const std::vector<uint32_t> picture = render(static_cast<float>(early));
            const int shift = 1 - early;
            int differing = 0;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x + shift < 320; ++x) {
                    const uint32_t a = picture[static_cast<size_t>(y * kWidth + x)];
                    const uint32_t b = late[static_cast<size_t>(y * kWidth + x + shift)];
                    ASSERT_EQ(a, b) << "from " << early << ": " << x << ", " << y;
                    if (x > 0 && a != picture[static_cast<size_t>(y * kWidth + x - 1)]) ++differing;
                }
            }
            EXPECT_GT(differing, 100) << "the light shows, texel by texel";
            // White under the ambient alone where the light does not reach: the view's
            // corners, beyond its rim.
            const int right = early + 320;
            for (int y : {0, 1, kHeight - 2, kHeight - 1}) {
                for (int x : {0, 1, 2, right - 3, right - 2, right - 1}) {
                    EXPECT_EQ(picture[static_cast<size_t>(y * kWidth + x)], ambientWord)
                        << "from " << early << ": " << x << ", " << y;
                }
            }
        }
        const std::vector<uint32_t> beyond = render(kWidth + 5);
        EXPECT_EQ(std::count(beyond.begin(), beyond.end(), 0xFFFFFFFFu), kWidth * kHeight);
    }
}

}  // namespace
