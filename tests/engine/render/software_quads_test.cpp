// Textured rectangles drawn by our own loops into the output's memory: the software
// renderer's picture of the same quad in every blend, smooth or not, stretched either way and
// cut at the output's edges; and only the quads that form an upright rectangle are taken.
#include "engine/render/software_quads.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/video.h"
#include "engine/render/render.h"
#include "support/allocation_counter.h"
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

// Each blend and tint to the nearest level, on a frame of our own memory: one texel spread
// over a row, and the region's texels taken whole.
TEST(SoftwareQuadsExact, RoundsToTheNearestLevelAndTakesWholeTexels) {
    struct Case {
        const char* what;
        BlendMode blend;
        uint32_t texel;  // 0xAABBGGRR, the image's byte order
        Color tint;
        uint32_t under, expected;  // 0xAARRGGBB
    };
    const Color white = Color::White();
    const Case cases[] = {
        // Red (255 * 128 + 77 * 127) / 255 is 166.4, green 121.5, blue 76.2; alpha 128 + 127.
        {"blend", BlendMode::Blend, 0x800080FFu, white, 0xFF4D7399u, 0xFFA67A4Cu},
        // 128 + 127 is exactly 255: one level, not none.
        {"blend at a whole level", BlendMode::Blend, 0x01808080u, white, 0xFF000000u, 0xFF010101u},
        {"copy tinted in alpha",
         BlendMode::None,
         0xFFFFFFFFu,
         {1, 1, 1, 254 / 255.0f},
         0xFF000000u,
         0xFEFFFFFFu},
        {"copy tinted in blue alone",
         BlendMode::None,
         0xFFFFFFFFu,
         {1, 1, 0.5f, 1},
         0xFF000000u,
         0xFFFFFF80u},
        // 16 + 51.7, 32 + 26.1, 48 + 128.5: each added half rounded down.
        {"add", BlendMode::Add, 0x80FF3366u, white, 0xFF102030u, 0xFF433AB0u},
        // 64.5, 128.5, 32.6.
        {"multiply", BlendMode::Multiply, 0xFF80FF40u, white, 0x80FF8040u, 0x80408020u},
    };
    for (const Case& c : cases) {
        engine::Image image(1, 1, Color::Clear());
        std::memcpy(image.rgba.data(), &c.texel, 4);
        image.smooth = false;
        std::vector<uint32_t> pixels(8, c.under);
        const engine::FrameBuffer frame{pixels.data(), 8, 1, 8};
        engine::SoftwareQuads quads;
        quads.Draw(frame, image, Rect(0, 0, 8, 1, c.tint), c.blend);
        for (uint32_t p : pixels) {
            EXPECT_EQ(p, c.expected) << c.what << std::hex << ": 0x" << p;
        }
    }
    // Four texels in a row: a region one texel wide, in the middle and at the end, shows that
    // texel alone however far it is stretched.
    engine::Image row(4, 1, Color::Clear());
    row.smooth = false;
    for (int x = 0; x < 4; ++x) {
        row.rgba[static_cast<size_t>(x) * 4] = static_cast<uint8_t>(60 * (x + 1));
        row.rgba[static_cast<size_t>(x) * 4 + 3] = 255;
    }
    for (int texel : {1, 3}) {
        std::vector<uint32_t> pixels(8, 0);
        const engine::FrameBuffer frame{pixels.data(), 8, 1, 8};
        engine::SoftwareQuads quads;
        const float u0 = static_cast<float>(texel) / 4;
        quads.Draw(frame, row, Rect(0, 0, 8, 1, white, u0, 0, u0 + 0.25f, 1), BlendMode::None);
        for (uint32_t p : pixels) {
            EXPECT_EQ(p, 0xFF000000u | static_cast<uint32_t>(60 * (texel + 1)) << 16)
                << "texel " << texel << std::hex << ": 0x" << p;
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
        {"mirrored", Rect(0, 0, 10, 10, white, 1, 0, 0, 1), true},
        {"upside down", Rect(0, 0, 10, 10, white, 0, 1, 1, 0), true},
        {"no texture width", Rect(0, 0, 10, 10, white, 0.5f, 0, 0.5f, 1), false},
        {"no width", Rect(5, 0, 5, 10, white), false},
        {"not finite", Rect(nan, 0, 10, 10, white), false},
        {"three corners", threeCorners, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::SoftwareQuads::Drawable(c.corners), c.drawable) << c.what;
    }
}

// Corners in any order with their two triangles: taken only when the triangles cover the
// rectangle once, split along either diagonal.
TEST(SoftwareQuadsShape, TakesTwoTrianglesOnlyWhenTheyCoverTheRectangleOnce) {
    const std::vector<Vertex> corners = Rect(2, 3, 20, 9, Color::White());
    std::vector<Vertex> turned = corners;
    turned[1].position = {21, 8};
    struct Case {
        const char* what;
        std::vector<Vertex> corners;
        std::array<int, 6> triangles;
        bool drawable;
    };
    const std::vector<Case> cases = {
        {"split along 1-3", corners, {0, 1, 3, 1, 2, 3}, true},
        {"split along 0-2", corners, {0, 1, 2, 2, 3, 0}, true},
        {"the triangles turned the other way", corners, {3, 2, 1, 0, 3, 1}, true},
        {"sharing a side, not a diagonal", corners, {0, 1, 2, 0, 1, 3}, false},
        {"one triangle twice", corners, {0, 1, 2, 2, 0, 1}, false},
        {"a corner twice in a triangle", corners, {0, 0, 1, 1, 2, 3}, false},
        {"a corner past the fourth", corners, {0, 1, 4, 1, 2, 3}, false},
        {"a negative corner", corners, {0, 1, -1, 1, 2, 3}, false},
        {"not a rectangle", turned, {0, 1, 3, 1, 2, 3}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::SoftwareQuads::Drawable(c.corners, c.triangles), c.drawable) << c.what;
    }
}

// A mirrored quad is the upright picture mirrored pixel for pixel, stretched or not, smooth or
// not, also when cut at the output's edge.
TEST(SoftwareQuadsMirror, IsTheUprightPictureMirrored) {
    const Color white = Color::White();
    for (bool smooth : {false, true}) {
        const engine::Image image = Picture(smooth);
        for (float width : {12.0f, 30.0f, 7.0f}) {
            SCOPED_TRACE(testing::Message() << "smooth " << smooth << ", width " << width);
            const int w = static_cast<int>(width), h = 20;
            std::vector<uint32_t> upright(static_cast<size_t>(w * h), 0xFF102030u);
            std::vector<uint32_t> mirrored = upright, flipped = upright;
            engine::SoftwareQuads quads;
            quads.Draw({upright.data(), w, h, w}, image, Rect(0, 0, width, h, white),
                       BlendMode::Blend);
            quads.Draw({mirrored.data(), w, h, w}, image, Rect(0, 0, width, h, white, 1, 0, 0, 1),
                       BlendMode::Blend);
            quads.Draw({flipped.data(), w, h, w}, image, Rect(0, 0, width, h, white, 0, 1, 1, 0),
                       BlendMode::Blend);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const uint32_t expected = upright[static_cast<size_t>(y * w + x)];
                    ASSERT_EQ(mirrored[static_cast<size_t>(y * w + (w - 1 - x))], expected)
                        << x << ", " << y;
                    ASSERT_EQ(flipped[static_cast<size_t>((h - 1 - y) * w + x)], expected)
                        << x << ", " << y;
                }
            }
        }
    }
    // Cut at the left edge: the columns kept are the mirrored picture's own.
    const engine::Image image = Picture(false);
    std::vector<uint32_t> whole(24 * 4, 0), cut(12 * 4, 0);
    engine::SoftwareQuads quads;
    quads.Draw({whole.data(), 24, 4, 24}, image, Rect(0, 0, 24, 4, white, 1, 0, 0, 1),
               BlendMode::None);
    quads.Draw({cut.data(), 12, 4, 12}, image, Rect(-12, 0, 12, 4, white, 1, 0, 0, 1),
               BlendMode::None);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 12; ++x) {
            EXPECT_EQ(cut[static_cast<size_t>(y * 12 + x)],
                      whole[static_cast<size_t>(y * 24 + 12 + x)]);
        }
    }
}

// A large copied rectangle is sampled once and kept: every later frame shows exactly the
// picture a fresh drawing would, mirrored or not, smooth or not, tinted, cut at the edges.
TEST(SoftwareQuadsKept, IsThePictureAFreshDrawingMakes) {
    const Color white = Color::White(), tint{0.9f, 0.5f, 0.7f, 1};
    struct Case {
        const char* what;
        std::vector<Vertex> corners;
    };
    const std::vector<Case> cases = {
        {"upright", Rect(3.5f, 2.25f, 41.7f, 27.9f, white)},
        {"mirrored", Rect(3.5f, 2.25f, 41.7f, 27.9f, white, 1, 0, 0, 1)},
        {"upside down", Rect(0, 0, 48, 30, white, 0, 1, 1, 0)},
        {"tinted, a region", Rect(5, 4, 30, 25, tint, 0.25f, 0.5f, 0.75f, 1)},
        {"cut at every edge", Rect(-9.5f, -6, 60, 40, white, 1, 0, 0, 1)},
    };
    constexpr int kW = 48, kH = 30;  // the frame
    for (bool smooth : {false, true}) {
        const auto image = std::make_shared<engine::Image>(Picture(smooth));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (smooth ? ", smooth" : ", nearest"));
            std::vector<uint32_t> fresh(kW * kH, 0xFF102030u);
            engine::SoftwareQuads never(std::numeric_limits<int>::max());
            never.DrawKept({fresh.data(), kW, kH, kW}, image, c.corners, BlendMode::None);
            EXPECT_EQ(never.keptCount(), 0u);

            engine::SoftwareQuads keeping(1);
            for (int frame = 0; frame < 3; ++frame) {
                std::vector<uint32_t> kept(kW * kH, 0xFF102030u);
                keeping.DrawKept({kept.data(), kW, kH, kW}, image, c.corners, BlendMode::None);
                keeping.Sweep();
                ASSERT_EQ(kept, fresh) << "frame " << frame;
            }
            EXPECT_EQ(keeping.keptCount(), 1u);
        }
    }
}

constexpr int kW = 20, kH = 10;

// Whatever the picture depends on draws it afresh: the image's pixels, another image, its
// place, the frame's size; a picture not drawn in a frame is freed, and a blend is never kept.
TEST(SoftwareQuadsKept, FollowsEveryChangeAndFreesWhatIsNotDrawn) {
    const Color white = Color::White();
    auto drawn = [](engine::SoftwareQuads& quads, const std::shared_ptr<const engine::Image>& image,
                    const std::vector<Vertex>& corners, int width = kW,
                    BlendMode blend = BlendMode::None) {
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * kH, 0xFF000000u);
        quads.DrawKept({pixels.data(), width, kH, width}, image, corners, blend);
        quads.Sweep();
        return pixels;
    };
    auto fresh = [&](const std::shared_ptr<const engine::Image>& image,
                     const std::vector<Vertex>& corners, int width = kW) {
        engine::SoftwareQuads never(std::numeric_limits<int>::max());
        return drawn(never, image, corners, width);
    };
    auto image = std::make_shared<engine::Image>(Picture(true));
    const std::vector<Vertex> whole = Rect(0, 0, kW, kH, white);
    engine::SoftwareQuads quads(1);
    drawn(quads, image, whole);

    image->SetPixel(5, 5, Color{0, 0, 1});
    image->SetPixel(6, 5, Color{0, 0, 1});
    image->MarkChanged();
    EXPECT_EQ(drawn(quads, image, whole), fresh(image, whole)) << "its pixels changed";

    // A new image of the same version and size.
    auto other = std::make_shared<engine::Image>(12, 16, Color{0.2f, 0.9f, 0.4f});
    other->version = image->version;
    EXPECT_EQ(drawn(quads, other, whole), fresh(other, whole)) << "another image";
    EXPECT_EQ(quads.keptCount(), 1u) << "the first one's picture is gone";

    const std::vector<Vertex> moved = Rect(2, 1, kW, kH, white, 1, 0, 0, 1);
    EXPECT_EQ(drawn(quads, other, moved), fresh(other, moved)) << "moved and mirrored";
    EXPECT_EQ(drawn(quads, other, moved, kW - 6), fresh(other, moved, kW - 6)) << "a new size";

    // Not drawn in a frame: freed at its end.
    quads.Sweep();
    EXPECT_EQ(quads.keptCount(), 0u);
    // A blend shows what lies under it, so it is drawn every time, and not kept.
    drawn(quads, other, whole, kW, BlendMode::Blend);
    EXPECT_EQ(quads.keptCount(), 0u);
}

// A small rectangle between texels (a drop drawn at a fraction of its texels) is drawn from a
// sample kept at its size: wherever it lands, in any blend and tint, mirrored or cut at the
// frame's edge, the pixels of a fresh drawing; a second frame samples nothing.
TEST(SoftwareQuadsSampled, ASmallRectangleFromItsSampleIsAFreshDrawing) {
    const auto image = std::make_shared<engine::Image>(Picture(true));
    const Color white = Color::White(), tint{0.9f, 0.5f, 0.7f, 0.6f};
    struct Case {
        const char* what;
        Color color;
        float u0, v0, u1, v1;
        BlendMode blend;
    };
    const Case cases[] = {
        {"blended", white, 0, 0, 1, 1, BlendMode::Blend},
        {"tinted, faded", tint, 0, 0, 1, 1, BlendMode::Blend},
        {"mirrored, a region", tint, 0.75f, 0.25f, 0.1f, 1, BlendMode::Blend},
        {"added", tint, 0, 0, 1, 1, BlendMode::Add},
        {"multiplied", white, 0, 0, 1, 1, BlendMode::Multiply},
        {"copied", white, 0, 1, 1, 0, BlendMode::None},
    };
    constexpr int kFrameW = 40, kFrameH = 30;
    // The same size in every place: one sample serves them all, cut ones too.
    const float places[][2] = {{3.25f, 2.5f}, {17.9f, 11.1f}, {-2.5f, 4}, {35.5f, 24.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SoftwareQuads keeping;
        for (int frame = 0; frame < 2; ++frame) {
            for (const auto& at : places) {
                const std::vector<Vertex> corners = Rect(at[0], at[1], at[0] + 5.5f, at[1] + 9.25f,
                                                         c.color, c.u0, c.v0, c.u1, c.v1);
                std::vector<uint32_t> fresh(kFrameW * kFrameH, 0xFF6080A0u), kept = fresh;
                engine::SoftwareQuads().Draw({fresh.data(), kFrameW, kFrameH, kFrameW}, *image,
                                             corners, c.blend);
                keeping.DrawKept({kept.data(), kFrameW, kFrameH, kFrameW}, image, corners, c.blend);
                ASSERT_EQ(kept, fresh) << "frame " << frame << " at " << at[0] << ", " << at[1];
            }
            keeping.Sweep();
            EXPECT_EQ(keeping.TakeMade(), frame == 0 ? 1 : 0) << "frame " << frame;
            EXPECT_EQ(keeping.sampledCount(), 1u);
        }
    }
}

// A sample follows its image's pixels and its size; one not drawn for a while is dropped.
TEST(SoftwareQuadsSampled, FollowsItsImageAndSizeAndIsDroppedWhenNotDrawn) {
    auto image = std::make_shared<engine::Image>(Picture(true));
    constexpr int kFrameW = 20, kFrameH = 20;
    engine::SoftwareQuads keeping;
    auto check = [&](const std::vector<Vertex>& corners, int made, const char* what) {
        std::vector<uint32_t> fresh(kFrameW * kFrameH, 0xFF000000u), kept = fresh;
        engine::SoftwareQuads().Draw({fresh.data(), kFrameW, kFrameH, kFrameW}, *image, corners,
                                     BlendMode::Blend);
        keeping.DrawKept({kept.data(), kFrameW, kFrameH, kFrameW}, image, corners,
                         BlendMode::Blend);
        keeping.Sweep();
        EXPECT_EQ(kept, fresh) << what;
        EXPECT_EQ(keeping.TakeMade(), made) << what;
    };
    const std::vector<Vertex> small = Rect(1, 1, 6.5f, 10.5f, Color::White());
    check(small, 1, "first");
    image->SetPixel(5, 8, Color{0, 0, 1});
    image->MarkChanged();
    check(small, 1, "its pixels changed");
    check(Rect(1, 1, 7.5f, 10.5f, Color::White()), 1, "wider");
    check(Rect(1, 1, 7.5f, 10.5f, Color::White()), 0, "again");
    for (int i = 0; i < engine::SoftwareQuads::kIdleSweeps + 1; ++i) keeping.Sweep();
    EXPECT_EQ(keeping.sampledCount(), 0u);
}

}  // namespace

// Steady rain takes nothing from the heap: samples first seen after the start (a splash, a
// memory light's 40 x 40 glow) are made in memory made ahead, and once dropped their slots and
// memory serve the next ones.
TEST(SoftwareQuadsSampled, NewSamplesAndTheOnesAfterThemTakeNothingFromTheHeap) {
    auto image = std::make_shared<engine::Image>(Picture(true));
    constexpr int kFrame = 48;
    std::vector<uint32_t> pixels(kFrame * kFrame, 0xFF000000u);
    const engine::FrameBuffer frame{pixels.data(), kFrame, kFrame, kFrame};
    engine::SoftwareQuads keeping;
    const int count = static_cast<int>(engine::SoftwareQuads::kSpareSamples);
    // Each its own part of the image, so each is a sample of its own.
    std::vector<std::vector<Vertex>> rects[2];
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < count; ++i) {
            const float u0 = 0.25f * static_cast<float>(round) + 0.003f * static_cast<float>(i);
            rects[round].push_back(
                Rect(0.5f, 0.5f, 40.5f, 40.5f, Color::White(), u0, 0, u0 + 0.5f, 1));
        }
    }
    auto drawAll = [&](int round) {
        for (const auto& corners : rects[round])
            keeping.DrawKept(frame, image, corners, BlendMode::Blend);
        keeping.Sweep();
        return keeping.TakeMade();
    };
    testing_support::AllocationCounter counter;
    if (!counter.counting()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    EXPECT_EQ(drawAll(0), count);
    for (int i = 0; i < engine::SoftwareQuads::kIdleSweeps + 1; ++i) keeping.Sweep();
    EXPECT_EQ(keeping.sampledCount(), 0u);
    EXPECT_EQ(drawAll(1), count);
    EXPECT_EQ(keeping.sampledCount(), static_cast<size_t>(count));
    EXPECT_EQ(counter.allocations(), 0);
}
