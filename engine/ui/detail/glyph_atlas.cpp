/*
 * Packs glyph images into one picture made of horizontal shelves, each filled from left to right.
 * Add asks Place for a spot and calls Grow until there is one or the size limit is reached, then
 * copies the pixels in. Shelves are never moved or removed, so a region handed out earlier keeps
 * its pixel coordinates.
 */
#include "engine/ui/detail/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine::ui {

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize)
    : image_(initialSize, initialSize), maxSize_(std::max(initialSize, maxSize)) {
    blank_ = Add(Image(1, 1)).value_or(AtlasRegion{});
}

std::optional<AtlasRegion> GlyphAtlas::Add(const Image& glyph) {
    // Refuses at once what could not fit even at full size, rather than growing the atlas for
    // nothing.
    if (glyph.width > maxSize_ - 2 * kPadding || glyph.height > maxSize_ - 2 * kPadding) {
        return std::nullopt;
    }
    std::optional<AtlasRegion> place;
    while (!(place = Place(glyph.width, glyph.height))) {
        if (!Grow()) return std::nullopt;
    }
    for (int y = 0; y < glyph.height; ++y) {
        std::memcpy(image_.PixelAt(place->x, place->y + y), glyph.PixelAt(0, y),
                    static_cast<size_t>(glyph.width) * 4);
    }
    ++version_;
    return place;
}

std::optional<AtlasRegion> GlyphAtlas::Place(int width, int height) {
    int w = width + 2 * kPadding;
    int h = height + 2 * kPadding;
    // The lowest shelf that takes it without wasting more than a third of its height.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        // With h = 20, shelves from 20 to 30 high qualify; at 31, 62 exceeds 60 and the shelf is
        // passed over.
        if (shelf.height >= h && shelf.height * 2 <= h * 3 && shelf.nextX + w <= image_.width &&
            (!best || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (!best) {
        int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
        if (top + h > image_.height || w > image_.width) return std::nullopt;
        shelves_.push_back({top, h, 0});
        best = &shelves_.back();
    }
    // The region leaves out the padding, while nextX moves past the padding on both sides.
    AtlasRegion region{best->nextX + kPadding, best->y + kPadding, width, height};
    best->nextX += w;
    return region;
}

bool GlyphAtlas::Grow() {
    int width = image_.width;
    int height = image_.height;
    // Taller first: new shelves need height, and old shelves get longer when it widens.
    if (height <= width && height * 2 <= maxSize_) {
        height *= 2;
    } else if (width * 2 <= maxSize_) {
        width *= 2;
    } else {
        return false;
    }
    Image grown(width, height);
    for (int y = 0; y < image_.height; ++y) {
        std::memcpy(grown.PixelAt(0, y), image_.PixelAt(0, y),
                    static_cast<size_t>(image_.width) * 4);
    }
    image_ = std::move(grown);
    ++version_;
    // Regions stay valid in pixels, but texture coordinates worked out as fractions of the old
    // size do not.
    ++sizeGeneration_;
    return true;
}

}  // namespace engine::ui
