/*
 * Builds sprites and converts between their pixel region and local world units. bounds() scales
 * the region and shifts it by the pivot, and UvAt() uses those bounds to map a local point back
 * into the image.
 */
#include "engine/render/sprite.h"

#include <utility>

namespace engine {

Sprite Sprite::Create(std::shared_ptr<Image> texture, SpriteRect rect, Vector2 pivot,
                      float pixelsPerUnit) {
    Sprite sprite;
    if (rect.empty() && texture) rect = {0, 0, texture->width, texture->height};
    sprite.texture = std::move(texture);
    sprite.rect = rect;
    sprite.pivot = pivot;
    sprite.pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

SpriteBounds Sprite::bounds() const {
    float w = static_cast<float>(rect.width) / pixelsPerUnit;
    float h = static_cast<float>(rect.height) / pixelsPerUnit;
    // A 200 by 100 region at 100 pixels per unit with a centred pivot spans (-1, -0.5) to (1,
    // 0.5).
    Vector2 min{-pivot.x * w, -pivot.y * h};
    return {min, min + Vector2{w, h}};
}

Vector2 Sprite::UvAt(Vector2 local) const {
    if (!texture || texture->empty()) return {};
    SpriteBounds b = bounds();
    Vector2 size = b.size();
    float fx = size.x > 0 ? (local.x - b.min.x) / size.x : 0;
    float fy = size.y > 0 ? (local.y - b.min.y) / size.y : 0;
    float px = static_cast<float>(rect.x) + fx * static_cast<float>(rect.width);
    // Local y points up but image rows run down, hence 1 - fy.
    float py = static_cast<float>(rect.y) + (1 - fy) * static_cast<float>(rect.height);
    return {px / static_cast<float>(texture->width), py / static_cast<float>(texture->height)};
}

}  // namespace engine
