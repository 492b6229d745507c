// Untextured triangles filled by our own loops over the output's memory: the same picture as
// the software renderer's geometry, each pixel of a shared edge covered once, and geometry no
// scene should hold drawn soundly.
#include "engine/render/software_triangles.h"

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
        // No alpha at all: blended or added it changes nothing, written or multiplied it does.
        {BlendMode::Blend, {1, 1, 1, 0}, 0xFF102030u, 0xFF102030u},
        {BlendMode::Add, {1, 1, 1, 0}, 0xFF102030u, 0xFF102030u},
        {BlendMode::None, {0.2f, 0.4f, 0.6f, 0}, 0xFF102030u, 0x00336699u},
        {BlendMode::Multiply, {0.5f, 1, 0, 0}, 0xFF80FF40u, 0xFF40FF00u},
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

// Which pixels a triangle holds and their colours, worked out exactly: a centre strictly
// inside, or on an edge with the triangle to its right (a level edge: below it), and each
// channel the plane through the corners' bytes at that centre.
struct Shape {
    const char* what;
    float x[3], y[3];
    bool steep = false;  // colours far apart over a sliver, else gentle ones
};

struct Reference {
    bool covered = false;
    double channel[4] = {};
};

Reference ReferenceAt(const Shape& s, const float (&bytes)[3][4], double px, double py) {
    Reference out;
    const double ax = s.x[0], ay = s.y[0], bx = s.x[1], by = s.y[1], cx = s.x[2], cy = s.y[2];
    const double det = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
    if (det == 0) return out;
    bool in = true;
    for (int e = 0; e < 3; ++e) {
        const double x0 = s.x[e], y0 = s.y[e], x1 = s.x[(e + 1) % 3], y1 = s.y[(e + 1) % 3];
        const double ox = s.x[(e + 2) % 3], oy = s.y[(e + 2) % 3];
        auto side = [&](double x, double y) { return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0); };
        const double at = side(px, py), inside = side(ox, oy);
        if (at * inside > 0) continue;
        if (at != 0) {
            in = false;
            break;
        }
        // On the edge: in where a step right (or, for a level edge, down) leads inside.
        const double towards = y1 != y0 ? -(y1 - y0) : (x1 - x0);
        if (towards * inside <= 0) {
            in = false;
            break;
        }
    }
    out.covered = in;
    const double w1 = ((px - ax) * (cy - ay) - (cx - ax) * (py - ay)) / det;
    const double w2 = ((bx - ax) * (py - ay) - (px - ax) * (by - ay)) / det;
    for (int k = 0; k < 4; ++k) {
        out.channel[k] =
            bytes[0][k] + w1 * (bytes[1][k] - bytes[0][k]) + w2 * (bytes[2][k] - bytes[0][k]);
    }
    return out;
}

// Tall thin triangles (walked by columns) and wide ones (by rows), each way round: exactly the
// reference's pixels, each within a level of its plane's colour. Corners on whole pixels put
// centres exactly on the edges of slope 1, so the edge rules show, each side.
TEST(SoftwareTrianglesCoverage, HoldsExactlyTheReferencesPixelsAndColours) {
    constexpr int kWidth = 64, kHeight = 48;
    const Shape shapes[] = {
        {"tall, edge of slope 1 on its upper right", {10, 10, 14}, {10, 30, 14}},
        {"tall, edge of slope 1 on its upper left", {14, 14, 10}, {10, 30, 14}},
        {"tall, edge of slope 1 on its lower right", {10, 10, 14}, {30, 10, 26}},
        {"tall, edge of slope 1 on its lower left", {14, 14, 10}, {30, 10, 26}},
        {"tall, off the pixel grid", {20.3f, 23.9f, 21.1f}, {3.4f, 40.7f, 29.2f}},
        {"tall, the same wound the other way", {20.3f, 21.1f, 23.9f}, {3.4f, 29.2f, 40.7f}},
        {"exactly one column wide", {30.2f, 30.2f, 30.9f}, {5.3f, 44.1f, 25.6f}},
        {"a column's centre on its vertical left edge", {33.5f, 33.5f, 35.2f}, {6.2f, 41.3f, 9.8f}},
        {"a column's centre on its vertical right edge",
         {37.5f, 37.5f, 35.2f},
         {6.2f, 41.3f, 9.8f}},
        {"past the left and top edges", {-1.3f, -1.3f, 2.7f}, {-5.1f, 30.6f, 12.2f}},
        {"past the right and bottom edges", {62.6f, 66.3f, 66.3f}, {20.1f, 52.4f, 3.3f}},
        {"wide, walked by rows", {40.2f, 61.7f, 45.9f}, {30.3f, 33.8f, 44.6f}},
        {"no area: its corners on one line", {50, 50, 50}, {4, 40, 22}},
        // Planes thousands of levels a pixel steep, which fixed point holds only near each
        // row's first pixel.
        {"a tall sliver, its colours steep across it",
         {40.2f, 47.9f, 44.6f},
         {3.1f, 44.7f, 23.9f},
         true},
        {"a long sliver, its colours steep across it",
         {3.2f, 60.6f, 31.9f},
         {40.8f, 10.3f, 25.05f},
         true},
    };
    // Gentle enough that the tall ones are walked by columns.
    const float gentle[3][4] = {{200, 100, 50, 200}, {230, 120, 70, 230}, {210, 140, 40, 250}};
    const float steep[3][4] = {{255, 40, 0, 200}, {10, 200, 90, 255}, {120, 255, 250, 30}};
    for (const Shape& s : shapes) {
        const float(&bytes)[3][4] = s.steep ? steep : gentle;
        std::vector<uint32_t> pixels(kWidth * kHeight, 0);
        engine::FrameBuffer frame{pixels.data(), kWidth, kHeight, kWidth};
        std::vector<Vertex> corners;
        for (int i = 0; i < 3; ++i) {
            corners.push_back(
                {{s.x[i], s.y[i]},
                 {bytes[i][0] / 255, bytes[i][1] / 255, bytes[i][2] / 255, bytes[i][3] / 255},
                 {}});
        }
        engine::SoftwareTriangles filler;
        filler.Fill(frame, corners, {}, BlendMode::None);
        int covered = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Reference want = ReferenceAt(s, bytes, x + 0.5, y + 0.5);
                const uint32_t got = pixels[static_cast<size_t>(y * kWidth + x)];
                // Nothing the triangle holds is black and clear: every corner has some alpha.
                ASSERT_EQ(got != 0, want.covered) << s.what << " at " << x << ", " << y;
                if (!want.covered) continue;
                ++covered;
                const int channel[4] = {static_cast<int>(got >> 16 & 0xFF),
                                        static_cast<int>(got >> 8 & 0xFF),
                                        static_cast<int>(got & 0xFF), static_cast<int>(got >> 24)};
                for (int k = 0; k < 4; ++k) {
                    EXPECT_NEAR(channel[k], want.channel[k], 1)
                        << s.what << " at " << x << ", " << y << " channel " << k;
                }
            }
        }
        if (std::string(s.what).rfind("no area", 0) != 0) {
            EXPECT_GT(covered, 0) << s.what;
        }
    }
}

// Two triangles (p, q, r) and (r, q, s) that close a quad with two sides along an axis (the
// water's columns, the falls' bands) are walked as one: exactly the pixels of the two drawn one
// by one, each within a level. Every way the sides and the shared edge can lie, clipped too.
TEST(SoftwareTrianglesQuads, AQuadWalkedWholeIsItsTwoTriangles) {
    constexpr int kWidth = 72, kHeight = 56;
    struct Quad {
        const char* what;
        float x[4], y[4];  // p, q, r, s
    };
    const Quad quads[] = {
        {"vertical sides, shared edge down to the left", {10, 10, 14, 14}, {9.3f, 40, 6.1f, 40}},
        {"vertical sides, shared edge down to the right", {10, 10, 14, 14}, {40, 9.3f, 40, 6.1f}},
        {"vertical sides on centres, wound the other way",
         {30.5f, 30.5f, 26.5f, 26.5f},
         {8, 44.6f, 11.5f, 37.2f}},
        {"vertical sides, a steep top", {40.2f, 40.2f, 43.9f, 43.9f}, {3.3f, 50.1f, 14.8f, 50.1f}},
        {"vertical sides, past the top and the left", {-1.4f, -1.4f, 3.1f, 3.1f}, {-4, 20, 2, 22}},
        {"level sides, a fall's band", {50.2f, 49.4f, 56.6f, 55.8f}, {30, 27.5f, 30, 27.5f}},
        {"level sides, shared edge the other way",
         {49.4f, 50.2f, 55.8f, 56.6f},
         {27.5f, 30, 27.5f, 30}},
        {"level sides on centres", {20.5f, 22.5f, 31.5f, 33.5f}, {47.5f, 51.5f, 47.5f, 51.5f}},
        {"level sides, past the right and bottom", {66.2f, 64.1f, 75, 74}, {52.3f, 58, 52.3f, 58}},
        {"level sides, a thin band steep across",
         {60.2f, 59.9f, 62.1f, 61.8f},
         {14, 6.5f, 14, 6.5f}},
        {"vertical sides, reaching far past the left",
         {-3000, -3000, 20.4f, 20.4f},
         {5, 40, 8.2f, 45.1f}},
        // Not quads along an axis: drawn as the two triangles they are.
        {"sides on no axis", {5, 7, 20, 23}, {45, 54, 44, 53}},
        {"both tops on the shared edge", {60, 60, 66, 66}, {20, 5, 4, 21}},
    };
    // Colours that change across the quad, and one colour under a changing alpha (a fall's).
    const float changing[4][4] = {
        {200, 100, 50, 200}, {230, 120, 70, 150}, {210, 140, 40, 250}, {180, 90, 60, 120}};
    const float oneColour[4][4] = {
        {150, 190, 250, 0}, {150, 190, 250, 160}, {150, 190, 250, 40}, {150, 190, 250, 255}};
    std::vector<Vertex> corners;
    for (int i = 0; i < 4; ++i) corners.push_back({{}, {}, {}});
    for (const Quad& quad : quads) {
        for (const auto* bytes : {&changing, &oneColour}) {
            for (int i = 0; i < 4; ++i) {
                corners[static_cast<size_t>(i)] = {{quad.x[i], quad.y[i]},
                                                   {(*bytes)[i][0] / 255, (*bytes)[i][1] / 255,
                                                    (*bytes)[i][2] / 255, (*bytes)[i][3] / 255},
                                                   {}};
            }
            const std::string what =
                std::string(quad.what) + (bytes == &oneColour ? ", one colour" : "");
            for (BlendMode blend : {BlendMode::None, BlendMode::Blend}) {
                std::vector<uint32_t> whole(kWidth * kHeight, 0), apart(whole);
                engine::FrameBuffer wholeFrame{whole.data(), kWidth, kHeight, kWidth};
                engine::FrameBuffer apartFrame{apart.data(), kWidth, kHeight, kWidth};
                engine::SoftwareTriangles filler;
                filler.Fill(wholeFrame, corners, std::vector<int>{0, 1, 2, 2, 1, 3}, blend);
                filler.Fill(apartFrame, corners, std::vector<int>{0, 1, 2}, blend);
                filler.Fill(apartFrame, corners, std::vector<int>{2, 1, 3}, blend);
                int covered = 0;
                for (size_t i = 0; i < whole.size(); ++i) {
                    const int x = static_cast<int>(i) % kWidth, y = static_cast<int>(i) / kWidth;
                    ASSERT_EQ(whole[i] != 0, apart[i] != 0) << what << " at " << x << ", " << y;
                    if (whole[i] == 0) continue;
                    ++covered;
                    for (int shift : {0, 8, 16, 24}) {
                        EXPECT_NEAR(whole[i] >> shift & 0xFF, apart[i] >> shift & 0xFF, 1)
                            << what << " at " << x << ", " << y << " shift " << shift;
                    }
                }
                EXPECT_GT(covered, 6) << what;
            }
        }
    }
}

// Clear at two corners, a triangle still shows towards the third, however faint it is there:
// only one clear at every corner changes nothing.
TEST(SoftwareTrianglesBlend, ClearAtTwoCornersStillShowsTowardsTheThird) {
    for (BlendMode blend : {BlendMode::Blend, BlendMode::Add}) {
        for (int corner = 0; corner < 3; ++corner) {
            for (float alpha : {1 / 255.0f, 1.0f}) {
                std::vector<uint32_t> pixels(32 * 32, 0xFF000000u);
                engine::FrameBuffer frame{pixels.data(), 32, 32, 32};
                std::vector<Vertex> corners = {{{2, 2}, {1, 1, 1, 0}, {}},
                                               {{30, 2}, {1, 1, 1, 0}, {}},
                                               {{2, 30}, {1, 1, 1, 0}, {}}};
                corners[static_cast<size_t>(corner)].color.a = alpha;
                engine::SoftwareTriangles filler;
                filler.Fill(frame, corners, {}, blend);
                EXPECT_NE(std::count(pixels.begin(), pixels.end(), 0xFF000000u), 32 * 32)
                    << "blend " << static_cast<int>(blend) << ", corner " << corner << ", alpha "
                    << alpha;
            }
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
