// The orthographic camera over what the game frames, and the mapping between world units and
// pixels.
#pragma once

#include "engine/base/color.h"
#include "engine/base/vector.h"
#include "engine/render/letterbox.h"

namespace engine {

struct Camera {
    Vector2 center{0, 0};
    // Half the framed height, and the framed width over that height, in world units; the game
    // says what it frames (Frame), until then a square of two units.
    float halfHeight = 1;
    float aspect = 1;
    // What the framed area shows where nothing is drawn, before lighting.
    Color background{0.5f, 0.5f, 0.5f, 1};
    // Outside the framed area when the output has another aspect.
    Color letterbox{0, 0, 0, 1};

    // Frames an area of size.x by size.y world units around the centre.
    void Frame(Vector2 size) {
        halfHeight = size.y * 0.5f;
        aspect = size.y > 0 ? size.x / size.y : 0;
    }
};

// Where the camera's view lands in one output: world y goes up, pixel y goes down.
struct View {
    PixelRect viewport;
    Vector2 center;
    float halfWidth = 0;
    float halfHeight = 0;
    float pixelsPerUnit = 0;

    static View Of(const Camera& camera, PixelSize output);

    Vector2 ToPixel(Vector2 world) const {
        return {viewport.x + (world.x - center.x + halfWidth) * pixelsPerUnit,
                viewport.y + (center.y + halfHeight - world.y) * pixelsPerUnit};
    }
    Vector2 ToWorld(Vector2 pixel) const {
        return {(pixel.x - viewport.x) / pixelsPerUnit + center.x - halfWidth,
                center.y + halfHeight - (pixel.y - viewport.y) / pixelsPerUnit};
    }
};

}  // namespace engine
