// A toggle: a click or a submit flips it and raises onValueChanged with the new state.
#pragma once

#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Toggle : public Selectable {
  public:
    UiEvent<bool> onValueChanged;
    // Shown while on.
    Ref<GameObject> checkmark;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the state changes.
    void set_isOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData&) override;
    void OnSubmit() override;

  protected:
    void OnEnable() override;
    void Start() override {
        Selectable::Start();
        ShowState();
    }

  private:
    void ShowState();
    bool isOn_ = false;
};

}  // namespace engine::ui
