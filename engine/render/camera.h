// The orthographic camera over the room and the mapping between world units and pixels.
#pragma once

#include "engine/base/color.h"
#include "engine/base/vector.h"
#include "engine/render/letterbox.h"

namespace engine {

struct Camera {
    // The room is 32 x 18 units, centred on the world origin.
    Vector2 center{0, 0};
    float halfHeight = 9;
    float aspect = 32.0f / 18.0f;
    // What the room shows where nothing is drawn, before lighting.
    Color background{0.5f, 0.5f, 0.5f, 1};
    // Outside the room when the window has another aspect.
    Color letterbox{0, 0, 0, 1};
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
