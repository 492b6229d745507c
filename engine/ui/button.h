// A button: a click or a submit while focused raises onClick.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Button : public Selectable {
  public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEventData&) override { Press(); }
    void OnSubmit() override { Press(); }

  private:
    void Press() {
        if (IsUsable()) onClick.Invoke();
    }
};

}  // namespace engine::ui
