/*
 * Works out where a camera's frame lands in an output, and at what scale.
 */
#include "engine/render/camera.h"

namespace engine {

View View::Of(const Camera& camera, PixelSize output) {
    View view;
    view.viewport = Letterbox(output, camera.aspect);
    view.center = camera.center;
    view.halfHeight = camera.halfHeight;
    view.halfWidth = camera.halfHeight * camera.aspect;
    // A viewport 720 pixels high with halfHeight 4.5 gives 80.
    view.pixelsPerUnit = camera.halfHeight > 0 ? view.viewport.height / (2 * camera.halfHeight) : 0;
    return view;
}

}  // namespace engine
