// The root of a UI: laid out on a 1920 x 1080 reference canvas and scaled, whole and
// centred, to the viewport it is drawn in. Its elements' meshes are rebuilt at the end of
// every frame in which one of them changed, before anything is drawn, so a change is never
// drawn half made.
#pragma once

#include <vector>

#include "engine/render/letterbox.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Scene;
}

namespace engine::ui {

// From canvas units to output pixels.
struct CanvasPlacement {
    float scale = 1;
    Vector2 offset;
    Vector2 ToPixels(Vector2 canvas) const { return offset + canvas * scale; }
};

class Canvas : public Behaviour {
  public:
    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 1080;

    // Canvases are drawn from low to high order; equal ones in scene order.
    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int order) { sortingOrder_ = order; }

    UiFrame Frame() const { return ReferenceFrame(); }
    static UiFrame ReferenceFrame() {
        return {{0, 0}, {1, 1}, {0, 0, kReferenceWidth, kReferenceHeight}};
    }
    static CanvasPlacement Fit(const PixelRect& viewport);

    // The canvases to draw, in drawing order: active, enabled and not inside another canvas.
    static std::vector<Canvas*> ActiveCanvases(const Scene& scene);
    // The same into a list the caller keeps, so a steady frame allocates nothing.
    static void ActiveCanvases(const Scene& scene, std::vector<Canvas*>& out);
    // Rebuilds every element under the active canvases that needs it.
    static void RebuildAll(const Scene& scene);
    static void RebuildAll(const Scene& scene, std::vector<Canvas*>& scratch);

    ~Canvas() override;

  protected:
    void Awake() override;
    // Active and enabled canvases are listed as they switch, so a frame finds them without
    // looking through every component of the scene.
    void OnEnable() override;
    void OnDisable() override;

  private:
    int sortingOrder_ = 0;
};

}  // namespace engine::ui
