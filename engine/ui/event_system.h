// The UI's input dispatcher. Each frame it sends the touches (the mouse is one of them) to
// the topmost element under them as presses, clicks and drags, moves the focus with arrows,
// Tab or a pad's d-pad, presses the focused control when Enter, Space or A is let go, and
// raises onCancel for Escape or B. While it is inactive no UI input reaches anything.
#pragma once

#include "engine/base/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {
class Scene;
}

namespace engine::ui {

class EventSystem : public Behaviour {
  public:
    // The newest live dispatcher, or null.
    static EventSystem* current();

    // Canvas units a press must move before it becomes a drag.
    float dragThreshold = 12;
    UiEvent<> onCancel;

    Selectable* selected() const { return selected_.get(); }
    // Focuses a control (null: none) and shows the focus.
    void SetSelected(Selectable* selectable);
    // Whether the focus is drawn: after keys or a pad moved it, not after a touch.
    bool focusVisible() const { return focusVisible_; }

    // The topmost element taking pointer input at a canvas point, or null.
    static PointerHandler* Raycast(const Scene& scene, Vector2 canvasPoint);
    // From screen pixels (origin bottom-left, y up) to canvas units of a screen that size.
    static Vector2 ScreenToCanvas(Vector2 screen, int screenWidth, int screenHeight);

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void Pointers();
    // Lights what a resting mouse is over, as a focus would.
    void Hover();
    void Keys();
    void Move(MoveDirection direction);
    void Next();
    void ReleasePress(bool click, Vector2 position);
    Selectable* Usable(Selectable* s) const;
    Selectable* FirstFocus() const;
    // The usable control nearest ahead of from along d, within the angle whose cosine is
    // leastCosine (0: the whole side).
    Selectable* Nearest(const Selectable& from, Vector2 d, float leastCosine) const;
    void Focus(Selectable* selectable, bool visible);

    Ref<Selectable> selected_;
    Ref<Selectable> hovered_;
    bool focusVisible_ = false;
    // The submit key's press was seen here, so its release may press the focused control.
    bool submitArmed_ = false;

    Ref<PointerHandler> pressed_;
    Ref<PointerHandler> dragTarget_;
    int pressFinger_ = -1;
    bool dragging_ = false;
    PointerEventData press_;
};

}  // namespace engine::ui
