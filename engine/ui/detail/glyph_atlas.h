// One texture holding every glyph drawn so far, packed in shelves and grown as glyphs are
// first needed. The renderer re-uploads it when its version changes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/image.h"

namespace engine::ui {

struct AtlasRegion {
    int x = 0, y = 0, width = 0, height = 0;
};

class GlyphAtlas {
  public:
    explicit GlyphAtlas(int initialSize = 512, int maxSize = 4096);

    // Copies an image into a free place, growing the atlas when it is full; none when it is at
    // its largest and has no room left.
    std::optional<AtlasRegion> Add(const engine::Image& glyph);

    const engine::Image& image() const { return image_; }
    // Changes whenever a pixel changes.
    uint64_t version() const { return version_; }
    // Changes when the size changes: texture coordinates handed out before are then stale.
    uint64_t sizeGeneration() const { return sizeGeneration_; }
    // A fully transparent place, for quads that must exist but show nothing.
    AtlasRegion blank() const { return blank_; }

  private:
    struct Shelf {
        int y = 0, height = 0, nextX = 0;
    };
    std::optional<AtlasRegion> Place(int width, int height);
    bool Grow();

    static constexpr int kPadding = 1;
    engine::Image image_;
    int maxSize_;
    std::vector<Shelf> shelves_;
    uint64_t version_ = 1;
    uint64_t sizeGeneration_ = 1;
    AtlasRegion blank_;
};

}  // namespace engine::ui
