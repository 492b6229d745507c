/*
 * Checks the growing image that glyphs are packed into. Each test starts from a small atlas with a
 * size limit, adds flat coloured glyphs and looks at the regions, pixels or counters that result.
 * The main promise is that growth moves nothing: a region handed out earlier still holds its glyph
 * afterwards.
 */
#include "engine/ui/detail/glyph_atlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Color;
using engine::Image;
using engine::ui::AtlasRegion;
using engine::ui::GlyphAtlas;

// A glyph whose every pixel names it, so a test can see it survive where it was put.
Image Glyph(int w, int h, int id) {
    // Red is id / 255, so PixelAt reads the id back as a byte; ids must stay within 0 to 255.
    return Image(w, h, Color(id / 255.0f, 1, 1, 1));
}

bool Overlap(const AtlasRegion& a, const AtlasRegion& b) {
    // Regions that only share an edge do not overlap: x from 0 to 20 and x from 20 to 40 pass.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(GlyphAtlas, GrowsWhenFullAndKeepsEveryGlyphWhereItWas) {
    GlyphAtlas atlas(64, 512);
    std::vector<AtlasRegion> regions;
    const uint64_t firstGeneration = atlas.sizeGeneration();
    // The forty glyphs cover 17600 pixels and 64 x 64 has 4096, so the atlas has to grow.
    for (int id = 1; id <= 40; ++id) {
        auto region = atlas.Add(Glyph(20, 20 + id % 5, id));
        ASSERT_TRUE(region) << "glyph " << id;
        regions.push_back(*region);
    }
    EXPECT_GT(atlas.image().width * atlas.image().height, 64 * 64);
    EXPECT_GT(atlas.sizeGeneration(), firstGeneration);
    for (size_t i = 0; i < regions.size(); ++i) {
        const AtlasRegion& r = regions[i];
        ASSERT_LE(r.x + r.width, atlas.image().width);
        ASSERT_LE(r.y + r.height, atlas.image().height);
        EXPECT_FALSE(Overlap(r, atlas.blank()));
        for (size_t j = i + 1; j < regions.size(); ++j)
            EXPECT_FALSE(Overlap(r, regions[j])) << i << " " << j;
        // Both corners still hold this glyph's own pixels after every growth.
        EXPECT_EQ(atlas.image().PixelAt(r.x, r.y)[0], i + 1);
        EXPECT_EQ(atlas.image().PixelAt(r.x + r.width - 1, r.y + r.height - 1)[0], i + 1);
    }
    EXPECT_EQ(atlas.image().PixelAt(atlas.blank().x, atlas.blank().y)[3], 0);
}

TEST(GlyphAtlas, VersionMarksEveryChangeAndGenerationOnlyGrowth) {
    GlyphAtlas atlas(64, 128);
    uint64_t version = atlas.version();
    uint64_t generation = atlas.sizeGeneration();
    ASSERT_TRUE(atlas.Add(Glyph(10, 10, 1)));
    EXPECT_NE(atlas.version(), version);
    EXPECT_EQ(atlas.sizeGeneration(), generation);
}

TEST(GlyphAtlas, RefusesWhenAtItsLargestAndFull) {
    GlyphAtlas atlas(32, 64);
    EXPECT_FALSE(atlas.Add(Glyph(100, 10, 1)));  // wider than it can ever be
    // At most nine 20 x 20 glyphs fit in 64 x 64; the cap of 100 ends the loop should Add go on
    // accepting.
    int placed = 0;
    while (atlas.Add(Glyph(20, 20, 1)) && placed < 100) ++placed;
    EXPECT_GT(placed, 0);
    EXPECT_LT(placed, 100);
    EXPECT_LE(atlas.image().width, 64);
    EXPECT_LE(atlas.image().height, 64);
}

}  // namespace
