/*
 * Turns one sprite into a textured quad: local corners from the sprite's bounds, mirrored if
 * asked, then moved to the world by the object's matrix. Drawing and the world bounds share the
 * same corner helper, so both see the same flips. Drawing uses the drawn matrix, the bounds the
 * plain one.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/render/detail/draw_list.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Local corners of the sprite's bottom-left, bottom-right, top-right and top-left texels,
// each mirrored about the pivot as asked (so the picture flips with the geometry).
void LocalCorners(const Sprite& sprite, bool flipX, bool flipY, Vector2 (&out)[4]) {
    SpriteBounds b = sprite.bounds();
    // Flipping negates both ends without swapping them: x from -0.25 to 0.75 becomes 0.25 to
    // -0.75. The corner order must stay, since texture coordinates are paired with it.
    float x0 = b.min.x, x1 = b.max.x, y0 = b.min.y, y1 = b.max.y;
    if (flipX) x0 = -x0, x1 = -x1;
    if (flipY) y0 = -y0, y1 = -y1;
    out[0] = {x0, y0};
    out[1] = {x1, y0};
    out[2] = {x1, y1};
    out[3] = {x0, y1};
}

}  // namespace

SpriteBounds SpriteRenderer::worldBounds() const {
    Vector2 local[4];
    LocalCorners(sprite, flipX, flipY, local);
    Matrix4x4 m = transform().LocalToWorld();
    // Starts inside out, so the first corner sets both ends. Under rotation any corner can be the
    // extreme one.
    SpriteBounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vector2 p : local) {
        Vector2 w = m.MultiplyPoint(p).xy();
        b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y)};
        b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y)};
    }
    return b;
}

void SpriteRenderer::Collect(DrawList& list) {
    if (!sprite.valid() || color.a <= 0) return;
    const Material& mat = MaterialFor(0);
    Vector2 local[4];
    LocalCorners(sprite, flipX, flipY, local);
    SpriteBounds b = sprite.bounds();
    // Taken from the unflipped bounds, in the order of the local corners.
    Vector2 uv[4] = {sprite.UvAt({b.min.x, b.min.y}), sprite.UvAt({b.max.x, b.min.y}),
                     sprite.UvAt({b.max.x, b.max.y}), sprite.UvAt({b.min.x, b.max.y})};
    Matrix4x4 m = transform().DrawnLocalToWorld();
    Vector2 world[4];
    for (int i = 0; i < 4; ++i) world[i] = m.MultiplyPoint(local[i]).xy();
    list.Begin(sortingOrder, sprite.texture, mat.blend);
    list.AddQuad(world, color * mat.color, uv);
    list.End(&mat);
}

}  // namespace engine
