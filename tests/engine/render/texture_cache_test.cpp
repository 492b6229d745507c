// Uploads follow the images: once per image, again when one changes, freed when one is gone.
#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "support/null_backend.h"

namespace {

// Records what the cache asks of a backend; draws nothing.
class RecordingBackend final : public testing_support::NullBackend {
  public:
    int created = 0, updated = 0;
    std::set<engine::TextureId> live;

    engine::TextureId CreateTexture(const engine::Image&, bool) override {
        ++created;
        // Ids count up and are never handed out twice, so a replaced texture can be told from the
        // old one by its id alone.
        live.insert(next_);
        return next_++;
    }
    void UpdateTexture(engine::TextureId, const engine::Image&) override { ++updated; }
    void DestroyTexture(engine::TextureId id) override { live.erase(id); }

  private:
    // Starts at 1 because the tests take 0 to mean that there is no texture.
    engine::TextureId next_ = 1;
};

TEST(TextureCacheTest, UploadsOnceAgainOnChangeAndFreesWhenTheImageIsGone) {
    // Declared outside the inner block so that it outlives the cache, which still calls it while
    // being destroyed; what is left in live can then be checked after the block.
    RecordingBackend backend;
    {
        engine::TextureCache cache(backend);
        auto image = std::make_shared<engine::Image>(4, 4, engine::Color::White());
        engine::TextureId id = cache.Get(image).id;
        EXPECT_NE(id, 0u);
        EXPECT_EQ(cache.Get(image).id, id);
        EXPECT_EQ(backend.created, 1);
        EXPECT_TRUE(cache.Get(image).opaque);

        image->SetPixel(0, 0, engine::Color::Clear());
        image->MarkChanged();
        EXPECT_EQ(cache.Get(image).id, id) << "same size: updated in place";
        EXPECT_EQ(backend.updated, 1);
        EXPECT_FALSE(cache.Get(image).opaque);

        *image = engine::Image(8, 2);
        // The assignment keeps the image at its address but turns 4 x 4 into 8 x 2, the same 16
        // texels, so a count of texels would not show the change. The version is set after it, so
        // that the assignment cannot overwrite it.
        image->version = 7;
        engine::TextureId resized = cache.Get(image).id;
        EXPECT_EQ(backend.created, 2) << "a new size needs a new texture";
        EXPECT_EQ(backend.live.count(id), 0u);

        auto other = std::make_shared<engine::Image>(2, 2);
        cache.Get(other);
        // This drops the test's last reference. The sweep must then free this texture and leave
        // the resized one, whose image is still held.
        other.reset();
        cache.Sweep();
        EXPECT_EQ(backend.live, std::set<engine::TextureId>{resized});
        EXPECT_EQ(cache.Get(nullptr).id, 0u);
        EXPECT_EQ(cache.Get(std::make_shared<engine::Image>()).id, 0u) << "empty image";
    }
    EXPECT_TRUE(backend.live.empty()) << "the cache frees what it made";
}

TEST(TextureCacheTest, OpaqueOnlyWhenEveryTexelIs) {
    struct Case {
        int x, y;  // the one see-through texel, or -1 for none
        bool opaque;
    };
    // The see-through texel is tried at the first, second and last place of the 4 x 4 image, so a
    // scan that stops early or skips the first texel fails a case.
    const Case cases[] = {{-1, -1, true}, {0, 0, false}, {1, 0, false}, {3, 3, false}};
    for (const Case& c : cases) {
        RecordingBackend backend;
        engine::TextureCache cache(backend);
        auto image = std::make_shared<engine::Image>(4, 4, engine::Color::White());
        if (c.x >= 0) image->SetPixel(c.x, c.y, {1, 1, 1, 0.5f});
        EXPECT_EQ(cache.Get(image).opaque, c.opaque) << c.x << "," << c.y;
    }
}

TEST(TextureCacheTest, AChangeOfEitherSideMakesANewTexture) {
    // Each size differs from 4 x 4 in one side, so comparing widths alone would miss 4 x 8 and
    // comparing heights alone would miss 8 x 4.
    const engine::PixelSize sizes[] = {{4, 8}, {8, 4}};
    for (engine::PixelSize size : sizes) {
        RecordingBackend backend;
        engine::TextureCache cache(backend);
        auto image = std::make_shared<engine::Image>(4, 4);
        engine::TextureId first = cache.Get(image).id;
        *image = engine::Image(size.width, size.height);
        image->version = 1;
        EXPECT_NE(cache.Get(image).id, first) << size.width << "x" << size.height;
        EXPECT_EQ(backend.created, 2);
        // Pixels of another size must not be sent into the old texture.
        EXPECT_EQ(backend.updated, 0);
    }
}

// Images our own loops draw need no texture: asking whether one is opaque uploads nothing, and
// the texture is made the first time the backend must draw it, from the pixels of that moment.
TEST(TextureCacheTest, ATextureIsMadeOnlyWhenTheBackendDrawsTheImage) {
    RecordingBackend backend;
    engine::TextureCache cache(backend);
    auto image = std::make_shared<engine::Image>(4, 4, engine::Color::White());
    // Opaque is asked before any Get, so the answer has to come from the image's pixels.
    EXPECT_TRUE(cache.Opaque(image));
    image->SetPixel(1, 1, engine::Color::Clear());
    image->MarkChanged();
    EXPECT_FALSE(cache.Opaque(image)) << "a change is seen without a texture";
    EXPECT_EQ(backend.created, 0);
    EXPECT_EQ(backend.updated, 0) << "nothing to update";

    engine::TextureId id = cache.Get(image).id;
    EXPECT_NE(id, 0u);
    EXPECT_EQ(backend.created, 1);
    EXPECT_EQ(cache.Get(image).id, id);
    image->SetPixel(1, 1, engine::Color::White());
    image->MarkChanged();
    EXPECT_TRUE(cache.Opaque(image));
    // No Get comes between the change and this count, so the update has already gone out with the
    // call to Opaque.
    EXPECT_EQ(backend.updated, 1) << "once made, the texture follows the pixels";

    // Gone and freed; a new image, even at the same address, starts without a texture again.
    const engine::Image* address = image.get();
    image.reset();
    // Sweeping before the next image is made matters, since the allocator may hand out the same
    // address again.
    cache.Sweep();
    EXPECT_TRUE(backend.live.empty());
    auto next = std::make_shared<engine::Image>(4, 4, engine::Color::Clear());
    // The freed image was last seen as opaque and this one is clear, so a stale entry found by
    // address would answer true.
    EXPECT_FALSE(cache.Opaque(next)) << (next.get() == address ? "same address" : "");
    // Still 1 from the first image: asking about the new one has made no texture.
    EXPECT_EQ(backend.created, 1);
    EXPECT_NE(cache.Get(next).id, id);
    EXPECT_EQ(backend.created, 2);
    // A null image counts as not opaque.
    EXPECT_FALSE(cache.Opaque(nullptr));
}

}  // namespace
