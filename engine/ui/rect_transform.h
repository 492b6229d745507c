// Layout of a UI element on its canvas, kept simple: a rect of a given size whose pivot sits
// at an anchor point of the parent's rect, moved by the object's local position.
//
// Canvas units throughout, x to the right and y down; the canvas itself spans its reference
// resolution. The object's Transform gives the offset (local position x, y) of the pivot from
// the anchor and a scale about the pivot; rotation is not used in the UI.
#pragma once

#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
};

class RectTransform : public Component {
  public:
    // 0..1 of the parent's rect, (0, 0) its top-left corner.
    Vector2 anchor() const { return anchor_; }
    // 0..1 of this rect, (0, 0) its top-left corner.
    Vector2 pivot() const { return pivot_; }
    Vector2 size() const { return size_; }
    void set_anchor(Vector2 anchor);
    void set_pivot(Vector2 pivot);
    void set_size(Vector2 size);
    // Anchor and pivot together, as one usually wants them.
    void Place(Vector2 anchorAndPivot, Vector2 position, Vector2 size);

    // The rect in the element's own space: origin at the pivot.
    UiRect LocalRect() const {
        return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
    }
    // Where the rect lies on its canvas, scales included.
    UiRect CanvasRect() const;

  private:
    void LayoutChanged();

    Vector2 anchor_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 size_{100, 100};
};

// An element's own space as placed on the canvas: a point p of it lies at origin + scale * p.
struct UiFrame {
    Vector2 origin;
    Vector2 scale{1, 1};
    UiRect rect;  // in the element's own space

    Vector2 ToCanvas(Vector2 local) const {
        return {origin.x + scale.x * local.x, origin.y + scale.y * local.y};
    }
    // The frame of a child object placed in this one. A child without a RectTransform
    // shares this rect, moved by its local position.
    UiFrame Child(const GameObject& child) const;
    // The frame of any object: from its canvas down (or from the scene root when none).
    static UiFrame Of(const GameObject& object);
};

}  // namespace engine::ui
