// A control the player can press and reach by keys or pad: buttons, sliders, toggles. It
// tints its graphic by state (normal, focused or under a resting mouse, pressed, not
// interactable) so the focus a keyboard or pad moves, and what the mouse would press, show.
#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_handler.h"

namespace engine::ui {

class Graphic;

enum class MoveDirection { Left, Right, Up, Down };

struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{1, 0.86f, 0.6f, 1};
    Color pressed{0.8f, 0.7f, 0.55f, 1};
    Color disabled{0.5f, 0.5f, 0.5f, 0.5f};
};

class Selectable : public PointerHandler {
  public:
    Selectable() = default;
    // A copy tints its own object's graphic, not the template's.
    Selectable(const Selectable& other);

    // Tinted by state; the graphic on the same object when not set.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    // Keys and pads may move the focus here; off for controls that arrow keys must not reach
    // while they steer the hero.
    bool navigable = true;
    // Taken first when keys or a pad start moving the focus on a screen.
    bool preferredFocus = false;

    bool interactable() const { return interactable_; }
    void set_interactable(bool interactable);
    // Active, enabled, interactable and not on its way out.
    bool IsUsable() const;
    bool focused() const { return focused_; }
    // The mouse rests over it with no button held.
    bool hovered() const { return hovered_; }

    // Enter, Space or a pad's A let go while focused.
    virtual void OnSubmit() {}
    // A direction while focused; true when the control used it itself (a slider's value).
    virtual bool OnMove(MoveDirection) { return false; }

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;

    // Every live selectable, in the order they were made (the order Tab goes through).
    static const std::vector<Selectable*>& All();

  protected:
    void Awake() override;
    // Colours are usually given after the control is made: shown from the first frame.
    void Start() override { UpdateVisual(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void UpdateVisual();

  private:
    friend class EventSystem;
    void SetFocused(bool focused);
    void SetHovered(bool hovered);
    Graphic* Target();

    bool interactable_ = true;
    bool focused_ = false;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace engine::ui
