/*
 * Turns anchors, pivots, sizes and local transforms into places on the canvas. A frame is worked
 * out anew on each request: the code climbs to the outermost canvas, then composes one child step
 * per object on the way back down. Changing a rect marks the meshes of its whole subtree for
 * rebuilding.
 */
#include "engine/ui/rect_transform.h"

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

void RectTransform::set_anchor(Vector2 anchor) {
    anchor_ = anchor;
    LayoutChanged();
}

void RectTransform::set_pivot(Vector2 pivot) {
    pivot_ = pivot;
    LayoutChanged();
}

void RectTransform::set_size(Vector2 size) {
    size_ = size;
    LayoutChanged();
}

void RectTransform::Place(Vector2 anchorAndPivot, Vector2 position, Vector2 size) {
    anchor_ = anchorAndPivot;
    pivot_ = anchorAndPivot;
    size_ = size;
    // Only x and y are replaced; the object's z is kept.
    transform().set_localPosition({position.x, position.y, transform().localPosition().z});
    LayoutChanged();
}

void RectTransform::LayoutChanged() {
    // Meshes are laid out inside the rect, those of the subtree too.
    std::vector<Graphic*> graphics;
    gameObject().GetComponentsInChildren(graphics);
    for (Graphic* g : graphics) g->SetVerticesDirty();
}

UiRect RectTransform::CanvasRect() const {
    UiFrame frame = UiFrame::Of(gameObject());
    Vector2 topLeft = frame.ToCanvas({frame.rect.x, frame.rect.y});
    // Both corners go through the frame, so the size comes out scaled: a centred 100 by 100 rect
    // at origin (200, 100) with scale 2 starts at (100, 0) and is 200 wide.
    Vector2 bottomRight =
        frame.ToCanvas({frame.rect.x + frame.rect.width, frame.rect.y + frame.rect.height});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

UiFrame UiFrame::Child(const GameObject& child) const {
    const Vector3 position = child.transform().localPosition();
    const Vector3 localScale = child.transform().localScale();
    UiFrame frame;
    frame.scale = {scale.x * localScale.x, scale.y * localScale.y};
    if (const auto* rect = child.GetComponent<RectTransform>()) {
        Vector2 anchorPoint{this->rect.x + rect->anchor().x * this->rect.width,
                            this->rect.y + rect->anchor().y * this->rect.height};
        // The offset is in the parent's units, so the parent's scale applies to it and the child's
        // own does not. In a parent 100 wide starting at -50, anchor 1 and offset -10 give 40
        // before scaling.
        frame.origin = ToCanvas(anchorPoint + Vector2{position.x, position.y});
        frame.rect = rect->LocalRect();
    } else {
        frame.origin = ToCanvas({position.x, position.y});
        frame.rect = this->rect;
    }
    return frame;
}

namespace {

// The outermost canvas at or above the object decides; a canvas inside another is laid out as
// an element.
const GameObject* OutermostCanvas(const GameObject& object) {
    const GameObject* found = nullptr;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o->GetComponent<Canvas>()) found = o;
    }
    return found;
}

// Walked up by recursion, not gathered in a list: a text asks this at every rebuild.
UiFrame FrameUnder(const GameObject& object, const GameObject* canvas) {
    if (&object == canvas) return canvas->GetComponent<Canvas>()->Frame();
    const GameObject* parent = object.parent();
    // With no canvas the climb ends at the root object, which is placed in the reference frame.
    const UiFrame above = parent ? FrameUnder(*parent, canvas) : Canvas::ReferenceFrame();
    return above.Child(object);
}

}  // namespace

UiFrame UiFrame::Of(const GameObject& object) {
    return FrameUnder(object, OutermostCanvas(object));
}

}  // namespace engine::ui
