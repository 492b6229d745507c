// Sprites (a region of an image with a pivot) and the tiles that tile grids hold.
#pragma once

#include <memory>
#include <string>

#include "engine/base/color.h"
#include "engine/base/image.h"
#include "engine/base/vector.h"

namespace engine {

// A region of an image in its pixels, from the image's top-left corner.
struct SpriteRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// Local bounds in world units, relative to the pivot.
struct SpriteBounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
};

struct Sprite {
    std::shared_ptr<Image> texture;
    SpriteRect rect;
    // In the region, from its bottom-left (0, 0) to its top-right (1, 1).
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    // The whole image when rect is empty.
    static Sprite Create(std::shared_ptr<Image> texture, SpriteRect rect = {},
                         Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

    bool valid() const { return texture && !texture->empty() && !rect.empty(); }
    SpriteBounds bounds() const;
    // The texture coordinate (0..1 of the whole image, v down) under a local point.
    Vector2 UvAt(Vector2 local) const;
};

// What a tile grid cell refers to; cells are compared by the tile's identity.
struct Tile {
    std::string name;
    Sprite sprite;
    Color color = Color::White();
};

}  // namespace engine
