// Draws one sprite at its object's transform, tinted, optionally mirrored.
#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
  public:
    Sprite sprite;
    Color color = Color::White();
    // Mirror about the pivot.
    bool flipX = false;
    bool flipY = false;

    // The sprite's bounds in world units (scale and rotation included, as an enclosing box).
    SpriteBounds worldBounds() const;

    void Collect(DrawList& list) override;
};

}  // namespace engine
