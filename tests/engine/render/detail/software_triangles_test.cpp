// Untextured triangles filled by our own loops over the output's memory: the same picture as
// the software renderer's geometry, each pixel of a shared edge covered once, and geometry no
// scene should hold drawn soundly.
#include "engine/render/detail/software_triangles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

using engine::BlendMode;
using engine::Color;
using engine::Vertex;

constexpr engine::PixelSize kSize{160, 100};
const Color kBackground{0.3f, 0.45f, 0.6f, 1};

class SoftwareTrianglesTest : public testing_support::EngineTest {
  protected:
    std::unique_ptr<engine::RenderBackend> Open() {
        std::string error;
        auto backend = engine::OpenHeadlessBackend(kSize, error);
        EXPECT_TRUE(backend) << error;
        return backend;
    }

    // The geometry over the background, drawn ours or the software renderer's way.
    engine::Image Draw(const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                       BlendMode blend, bool ours) {
        auto backend = Open();
        engine::Image picture;
        if (!backend) return picture;
        backend->BeginFrame();
        backend->Clear(kBackground);
        if (ours) {
            engine::FrameBuffer frame;
            EXPECT_TRUE(backend->MapFrameBuffer(frame));
            filler_.Fill(frame, vertices, indices, blend);
        } else {
            backend->DrawGeometry(0, vertices, indices, blend);
        }
        backend->EndFrame();
        EXPECT_TRUE(backend->ReadPixels(picture));
        return picture;
    }

    engine::SoftwareTriangles filler_;
};

// A wavy strip like the water's surface over a fan of five colours: shared edges, colours
// and alphas that change across every triangle, a triangle wound each way, and a corner off
// the output.
struct Scene {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

Scene WaterLike() {
    Scene s;
    for (int i = 0; i <= 12; ++i) {
        float x = 8 + 12.0f * static_cast<float>(i);
        float t = static_cast<float>(i) / 12;
        float top = 30 + 6 * std::sin(static_cast<float>(i));
        s.vertices.push_back({{x, top}, {0.4f + 0.5f * t, 0.7f, 1 - t, 0.35f + 0.5f * t}, {}});
        s.vertices.push_back({{x, 62}, {0.1f, 0.2f + 0.6f * t, 0.5f, 0.9f}, {}});
    }
    for (int i = 0; i < 12; ++i) {
        int a = 2 * i;
        for (int k : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) s.indices.push_back(k);
    }
    const int centre = static_cast<int>(s.vertices.size());
    s.vertices.push_back({{120, 80}, {1, 1, 1, 1}, {}});
    const Color rim[5] = {
        {1, 0, 0, 0.8f}, {0, 1, 0, 0.6f}, {0, 0, 1, 1}, {1, 1, 0, 0.5f}, {1, 0, 1, 0.9f}};
    const float corners[5][2] = {{150, 70}, {175, 95}, {130, 110}, {95, 92}, {104, 66}};
    for (int i = 0; i < 5; ++i) s.vertices.push_back({{corners[i][0], corners[i][1]}, rim[i], {}});
    for (int i = 0; i < 5; ++i) {
        s.indices.push_back(centre);
        s.indices.push_back(centre + 1 + i);
        s.indices.push_back(centre + 1 + (i + 1) % 5);
    }
    return s;
}

TEST_F(SoftwareTrianglesTest, DrawsTheSoftwareRenderersPictureInEveryBlend) {
    const Scene scene = WaterLike();
    const BlendMode blends[] = {BlendMode::None, BlendMode::Blend, BlendMode::Add,
                                BlendMode::Multiply};
    for (BlendMode blend : blends) {
        engine::Image ours = Draw(scene.vertices, scene.indices, blend, true);
        engine::Image theirs = Draw(scene.vertices, scene.indices, blend, false);
        ASSERT_EQ(ours.rgba.size(), theirs.rgba.size());
        const std::string what = "blend " + std::to_string(static_cast<int>(blend));
        size_t far = 0, changed = 0;
        double total = 0;
        for (size_t i = 0; i < ours.rgba.size(); ++i) {
            if (i % 4 == 3) continue;
            int d = std::abs(int{ours.rgba[i]} - int{theirs.rgba[i]});
            total += d;
            if (d > 12) ++far;
            const int background = engine::Color::ToByte((&kBackground.r)[i % 4]);
            if (theirs.rgba[i] != background) ++changed;
        }
        const size_t channels = ours.rgba.size() / 4 * 3;
        // Edges may fall a pixel apart (the software renderer rounds its corners to whole
        // pixels) and its blending rounds down by a few levels; a wrong blend, channel or
        // missing triangle differs over whole areas.
        EXPECT_LT(total / static_cast<double>(channels), 1.5) << what;
        EXPECT_LT(far, channels / 50) << what;
        EXPECT_GT(changed, channels / 5) << what << ": the geometry shows at all";
        // Inside the triangles, away from every edge, the two agree within that rounding.
        for (int at : {4, 11, 17}) {
            int x = 8 + 12 * at / 2 + 6, y = 50;
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(ours.PixelAt(x, y)[k], theirs.PixelAt(x, y)[k], 5)
                    << what << " at " << x << ", " << y << " channel " << k;
            }
        }
    }
}

// A fan of thin triangles around a point, corners off the pixel grid, in one colour at half
// alpha: a pixel covered twice along a shared edge would be darker, one missed lighter.
TEST_F(SoftwareTrianglesTest, SharedEdgesCoverEachPixelOnce) {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    const Color half{1, 1, 1, 0.5f};
    const float cx = 80.3f, cy = 50.7f;
    vertices.push_back({{cx, cy}, half, {}});
    constexpr int kSpokes = 37;
    for (int i = 0; i < kSpokes; ++i) {
        float angle = 6.2831853f * static_cast<float>(i) / kSpokes;
        vertices.push_back(
            {{cx + 41.37f * std::cos(angle), cy + 41.37f * std::sin(angle)}, half, {}});
        indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % kSpokes});
    }
    engine::Image picture = Draw(vertices, indices, BlendMode::Blend, true);
    ASSERT_FALSE(picture.rgba.empty());
    const int expected = (255 + engine::Color::ToByte(kBackground.r) + 1) / 2;
    int inside = 0;
    for (int y = 0; y < kSize.height; ++y) {
        for (int x = 0; x < kSize.width; ++x) {
            float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            // Well inside the polygon that the spokes' ends make.
            if (dx * dx + dy * dy > 39.0f * 39.0f) continue;
            ++inside;
            ASSERT_NEAR(picture.PixelAt(x, y)[0], expected, 1) << x << ", " << y;
        }
    }
    EXPECT_GT(inside, 4000);
}

// Exactly which pixels a triangle takes: centres inside, left and top edges in, right and
// bottom edges out.
TEST_F(SoftwareTrianglesTest, CoversThePixelsWhoseCentresItHolds) {
    const Color red{1, 0, 0, 1};
    // A 10 x 6 rectangle on whole pixels from (20, 10): exactly columns 20..29, rows 10..15.
    std::vector<Vertex> rect = {
        {{20, 10}, red, {}}, {{30, 10}, red, {}}, {{30, 16}, red, {}}, {{20, 16}, red, {}}};
    engine::Image picture = Draw(rect, {0, 1, 3, 1, 2, 3}, BlendMode::None, true);
    ASSERT_FALSE(picture.rgba.empty());
    for (int y = 8; y < 18; ++y) {
        for (int x = 18; x < 32; ++x) {
            bool in = x >= 20 && x < 30 && y >= 10 && y < 16;
            EXPECT_EQ(picture.PixelAt(x, y)[0], in ? 255 : engine::Color::ToByte(kBackground.r))
                << x << ", " << y;
        }
    }
}

// Geometry no scene should hold: positions not finite or far beyond the output, indices
// outside the vertices, a triangle without area, an unfinished triangle. None of it draws a
// pixel, and the sound triangle beside it still does.
TEST_F(SoftwareTrianglesTest, SkipsWhatCannotBeDrawn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Color white{1, 1, 1, 1};
    std::vector<Vertex> vertices = {
        {{nan, 10}, white, {}},        {{50, 10}, white, {}},         {{30, 40}, white, {}},
        {{-inf, 0}, white, {}},        {{1e30f, 1e30f}, white, {}},   {{-1e30f, 1e30f}, white, {}},
        {{10, 10}, white, {}},         {{20, 20}, white, {}},         {{30, 30}, white, {}},
        {{100, 60}, {0, 1, 0, 1}, {}}, {{120, 60}, {0, 1, 0, 1}, {}}, {{100, 80}, {0, 1, 0, 1}, {}},
    };
    std::vector<int> indices = {0,  1, 2, 3, 1, 2,  1, 4,  5,  6, 7, 8,
                                -1, 1, 2, 1, 2, 99, 9, 10, 11, 1, 2};
    engine::Image picture = Draw(vertices, indices, BlendMode::None, true);
    ASSERT_FALSE(picture.rgba.empty());
    int green = 0;
    for (int y = 0; y < kSize.height; ++y) {
        for (int x = 0; x < kSize.width; ++x) {
            const uint8_t* p = picture.PixelAt(x, y);
            if (p[1] == 255 && p[0] == 0) {
                ++green;
            } else {
                ASSERT_EQ(p[0], engine::Color::ToByte(kBackground.r)) << x << ", " << y;
            }
        }
    }
    EXPECT_NEAR(green, 200, 12) << "the sound triangle, half of 20 x 20";
}

// Each blend's equation to the nearest level, on a frame of our own memory (one row high, the
// smallest there is): a GPU rounds so, and a level lost at full strength shows.
TEST(SoftwareTrianglesBlend, EachBlendRoundsItsEquationToTheNearestLevel) {
    struct Case {
        BlendMode blend;
        Color color;
        uint32_t under, expected;  // 0xAARRGGBB
    };
    const Case cases[] = {
        {BlendMode::None, {0.2f, 0.4f, 0.6f, 0.5f}, 0xFF102030u, 0x80336699u},
        // Red (255 * 128 + 77 * 127) / 255 is 166.4, green 122.0, blue 76.2; alpha 128 + 127.
        {BlendMode::Blend, {1, 0.5f, 0, 128 / 255.0f}, 0xFF4D7399u, 0xFFA67A4Cu},
        {BlendMode::Add, {1, 1, 1, 1}, 0x00000000u, 0x00FFFFFFu},
        {BlendMode::Add, {0.5f, 0.2f, 1, 0.5f}, 0xFF10F020u, 0xFF50FFA0u},
        {BlendMode::Multiply, {1, 0.5f, 0, 0.3f}, 0x80FF8040u, 0x80FF4000u},
        // Products 127 short of a multiple of 255: half a level less than one, they stay down.
        {BlendMode::Blend,
         {127 / 255.0f, 127 / 255.0f, 127 / 255.0f, 1 / 255.0f},
         0xFF000000u,
         0xFF000000u},
        {BlendMode::Add, {127 / 255.0f, 1 / 255.0f, 0, 1 / 255.0f}, 0xFF102030u, 0xFF102030u},
        {BlendMode::Multiply, {1 / 255.0f, 127 / 255.0f, 1, 1}, 0xFF7F01C8u, 0xFF0000C8u},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> pixels(8, c.under);
        engine::FrameBuffer frame{pixels.data(), 8, 1, 8};
        const std::vector<Vertex> cover = {
            {{-1, -1}, c.color, {}}, {{20, -1}, c.color, {}}, {{-1, 20}, c.color, {}}};
        engine::SoftwareTriangles filler;
        filler.Fill(frame, cover, {}, c.blend);
        for (uint32_t p : pixels) {
            EXPECT_EQ(p, c.expected) << "blend " << static_cast<int>(c.blend) << std::hex << ": 0x"
                                     << p << " for 0x" << c.expected;
        }
    }
}

// Through the world renderer: a mesh of vertex colours over a sprite, drawn into the output's
// memory and through the backend (as on a GPU), is one picture in the same counted calls.
TEST_F(SoftwareTrianglesTest, TheWorldRendererDrawsMeshesTheSameEitherWay) {
    auto& back = scene().CreateObject("back");
    auto& sprite = back.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = engine::Sprite::Create(
        std::make_shared<engine::Image>(4, 4, Color{0.9f, 0.6f, 0.2f}), {}, {0.5f, 0.5f}, 0.5f);
    auto& water = scene().CreateObject("water");
    auto mesh = std::make_shared<engine::Mesh>("strip");
    std::vector<engine::Vector3> positions;
    std::vector<Color> colors;
    std::vector<int> triangles;
    for (int i = 0; i <= 10; ++i) {
        float x = -12 + 2.4f * static_cast<float>(i);
        positions.push_back({x, 1 + 0.6f * std::sin(static_cast<float>(i)), 0});
        positions.push_back({x, -5, 0});
        colors.push_back({0.5f, 0.8f, 1, 0.4f + 0.05f * static_cast<float>(i)});
        colors.push_back({0.1f, 0.3f, 0.6f, 0.9f});
    }
    for (int i = 0; i < 10; ++i) {
        for (int k : {2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 2, 2 * i + 1, 2 * i + 3}) {
            triangles.push_back(k);
        }
    }
    mesh->SetVertices(positions);
    mesh->SetColors(colors);
    mesh->SetTriangles(triangles);
    water.AddComponent<engine::MeshFilter>().mesh = mesh;
    water.AddComponent<engine::MeshRenderer>().sortingOrder = 1;
    StepFrame();

    auto inMemory = Open();
    auto throughBackend = Open();
    ASSERT_TRUE(inMemory && throughBackend);
    testing_support::NoFrameBuffer gpuLike(*throughBackend);
    engine::Image pictures[2];
    engine::FrameStats stats[2];
    engine::RenderBackend* outputs[2] = {inMemory.get(), &gpuLike};
    for (int i = 0; i < 2; ++i) {
        engine::WorldRenderer renderer(*outputs[i]);
        renderer.camera().Frame({32, 18});
        renderer.set_lightingEnabled(false);
        renderer.Render(scene());
        stats[i] = renderer.lastFrameStats();
        EXPECT_TRUE(outputs[i]->ReadPixels(pictures[i]));
    }
    EXPECT_EQ(stats[0].drawCalls, stats[1].drawCalls);
    EXPECT_EQ(stats[0].triangles, stats[1].triangles);
    EXPECT_EQ(stats[0].triangles, 26) << "the sprite's two, the strip's twenty, the bars' four";
    ASSERT_EQ(pictures[0].rgba.size(), pictures[1].rgba.size());
    double total = 0;
    for (size_t i = 0; i < pictures[0].rgba.size(); ++i) {
        if (i % 4 != 3) total += std::abs(int{pictures[0].rgba[i]} - int{pictures[1].rgba[i]});
    }
    EXPECT_LT(total / static_cast<double>(pictures[0].rgba.size() / 4 * 3), 1.5);
    // The strip's middle: water over the sprite, not the sprite alone.
    const uint8_t* middle = pictures[0].PixelAt(kSize.width / 2, kSize.height / 2 + 10);
    EXPECT_GT(middle[2], middle[0]) << "blue water over the orange sprite";
}

}  // namespace
