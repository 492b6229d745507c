// A picture kept as runs of visible pixels and laid over an output in memory: clear pixels
// leave the output alone, opaque ones replace it, soft ones blend to the nearest level, and
// whatever falls outside the output is cut off. Through the world renderer, a tile layer laid
// on so is the picture the backend's own blit draws.
#include "engine/render/pixel_runs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/video.h"
#include "engine/render/no_frame_buffer.h"
#include "engine/render/render.h"
#include "support/engine_fixture.h"

namespace {

uint32_t Channel(uint32_t word, int shift) {
    return (word >> shift) & 0xFFu;
}

// The source over the destination by its alpha, each channel to the nearest level.
uint32_t Expected(uint32_t src, uint32_t dst) {
    const uint32_t a = src >> 24;
    if (a == 0) return dst;
    uint32_t out = 0;
    for (int shift : {0, 8, 16, 24}) {
        const double s = shift == 24 ? 255 : Channel(src, shift);
        const double mixed = (s * a + Channel(dst, shift) * (255.0 - a)) / 255;
        out |= static_cast<uint32_t>(std::lround(mixed)) << shift;
    }
    return out;
}

TEST(PixelRuns, LaysVisiblePixelsOverTheOutputCutAtItsEdges) {
    // Five by three: a clear gap, opaque stretches, soft pixels between them, a soft end.
    constexpr int kWidth = 5;
    const std::vector<uint32_t> picture = {
        0x00FFFFFFu, 0xFF102030u, 0xFF405060u, 0x80FF0000u, 0x01000000u,  //
        0x7F00FF00u, 0xFE123456u, 0x00000000u, 0xFFFFFFFFu, 0xC0336699u,  //
        0x00000000u, 0x00000000u, 0x00000000u, 0x00000000u, 0x00000000u,  //
    };
    engine::PixelRuns runs;
    runs.Build(picture, kWidth);
    ASSERT_FALSE(runs.empty());
    constexpr uint32_t kUnder = 0xFF4D7399u;
    // Inside, over the left and top edges, over the right and bottom edges, wholly outside.
    const int places[][2] = {{1, 1}, {-2, -1}, {5, 3}, {8, 0}, {-5, 0}, {0, 4}};
    for (const auto& place : places) {
        std::vector<uint32_t> pixels(8 * 4, kUnder);
        engine::FrameBuffer frame{pixels.data(), 7, 4, 8};  // one word of padding a row
        runs.BlendOnto(frame, place[0], place[1]);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int px = x - place[0], py = y - place[1];
                const bool inside = x < 7 && px >= 0 && px < kWidth && py >= 0 && py < 3;
                const uint32_t want =
                    inside ? Expected(picture[static_cast<size_t>(py * kWidth + px)], kUnder)
                           : kUnder;
                EXPECT_EQ(pixels[static_cast<size_t>(y * 8 + x)], want)
                    << std::hex << "at " << std::dec << x << ", " << y << " placed at " << place[0]
                    << ", " << place[1];
            }
        }
    }
    runs.Clear();
    EXPECT_TRUE(runs.empty());
}

TEST(PixelRuns, AClearPictureHasNoRuns) {
    engine::PixelRuns runs;
    runs.Build(std::vector<uint32_t>(12, 0xFF123456u), 4);
    ASSERT_FALSE(runs.empty());
    // Built again from a clear picture: nothing of the first one is left.
    runs.Build(std::vector<uint32_t>(12, 0x00FFFFFFu), 4);
    EXPECT_TRUE(runs.empty());
    runs.Build({}, 0);
    EXPECT_TRUE(runs.empty());
}

// Tiles with soft rims and a clear corner, over a coloured background: laid on by our loops
// (the output in memory) and blitted by the backend (as on a GPU), in the same counted calls.
class TileLayerInMemoryTest : public testing_support::EngineTest {};

TEST_F(TileLayerInMemoryTest, IsThePictureOfTheBackendsBlit) {
    auto image = std::make_shared<engine::Image>(8, 8, engine::Color{0.7f, 0.5f, 0.3f});
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int rim = std::min({x, y, 7 - x, 7 - y});
            uint8_t* p = image->rgba.data() + (static_cast<size_t>(y) * 8 + x) * 4;
            p[3] = static_cast<uint8_t>(rim == 0 ? 60 : rim == 1 ? 170 : 255);
            if (x + y < 3) p[3] = 0;
        }
    }
    auto tile = std::make_shared<engine::Tile>();
    tile->sprite = engine::Sprite::Create(image, {}, {0.5f, 0.5f}, 8);
    auto& grid = scene().CreateObject("level").AddComponent<engine::Tilemap>();
    for (int x = -6; x < 6; ++x) grid.SetTile(x, (x * 7) % 5 - 2, tile);

    // Exactly the framed room's shape: no letterbox bars, whose rims the two ways round apart.
    constexpr engine::PixelSize kSize{192, 108};
    std::string error;
    auto inMemory = engine::OpenHeadlessBackend(kSize, error);
    auto throughBackend = engine::OpenHeadlessBackend(kSize, error);
    ASSERT_TRUE(inMemory && throughBackend) << error;
    testing_support::NoFrameBuffer gpuLike(*throughBackend);
    engine::RenderBackend* outputs[2] = {inMemory.get(), &gpuLike};
    engine::Image pictures[2];
    engine::FrameStats stats[2];
    for (int i = 0; i < 2; ++i) {
        engine::WorldRenderer renderer(*outputs[i]);
        renderer.camera().Frame({16, 9});
        renderer.camera().background = {0.2f, 0.3f, 0.9f, 1};
        renderer.set_lightingEnabled(false);
        renderer.Render(scene());
        renderer.Render(scene());  // the second frame lays the kept layer on
        stats[i] = renderer.lastFrameStats();
        ASSERT_TRUE(outputs[i]->ReadPixels(pictures[i]));
    }
    EXPECT_EQ(stats[0].drawCalls, stats[1].drawCalls);
    EXPECT_EQ(stats[0].triangles, stats[1].triangles);
    ASSERT_EQ(pictures[0].rgba.size(), pictures[1].rgba.size());
    int far = 0, tiled = 0;
    for (size_t i = 0; i < pictures[0].rgba.size(); ++i) {
        if (i % 4 == 3) continue;
        // The backend's blend rounds down by a level or two; a lost or doubled tile does not.
        if (std::abs(int{pictures[0].rgba[i]} - int{pictures[1].rgba[i]}) > 2) ++far;
        if (i % 4 == 2 && pictures[1].rgba[i] < 200) ++tiled;
    }
    EXPECT_EQ(far, 0);
    EXPECT_GT(tiled, 12 * 100 / 2) << "the tiles show at all";
}

}  // namespace
