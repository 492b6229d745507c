// What an element that takes pointer input sees: presses, releases, clicks and drags, sent by
// the input dispatcher (EventSystem) to the topmost element under the pointer.
#pragma once

#include <functional>

#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace engine::ui {

struct PointerEventData {
    // Canvas units (x right, y down).
    Vector2 position;
    Vector2 pressPosition;
    // Screen pixels moved since the previous event of this press, y up.
    Vector2 delta;
};

class PointerHandler : public Behaviour {
  public:
    // Whether the pointer can hit this element at all.
    bool raycastTarget = true;

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // A press let go over the element it began on, without a drag in between.
    virtual void OnPointerClick(const PointerEventData&) {}

    // A press that moves far enough becomes a drag of the nearest element, from the pressed
    // one upwards, that takes drags; the press then makes no click.
    virtual bool TakesDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

// A plain area that passes its drag events on: the level chooser's strip.
class DragArea : public PointerHandler {
  public:
    std::function<void(const PointerEventData&)> onBeginDrag, onDrag, onEndDrag;

    bool TakesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& data) override {
        if (onBeginDrag) onBeginDrag(data);
    }
    void OnDrag(const PointerEventData& data) override {
        if (onDrag) onDrag(data);
    }
    void OnEndDrag(const PointerEventData& data) override {
        if (onEndDrag) onEndDrag(data);
    }
};

}  // namespace engine::ui
