/*
 * Flips an on/off state by click or submit while the control is usable, and shows it by switching
 * the checkmark object.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/game_object.h"

namespace engine::ui {

void Toggle::set_isOn(bool on) {
    if (on == isOn_) return;
    // Comes before the event, so listeners run with the new state already in place.
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsUsable()) set_isOn(!isOn_);
}

void Toggle::OnSubmit() {
    if (IsUsable()) set_isOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowState();
}

void Toggle::ShowState() {
    if (checkmark) checkmark->SetActive(isOn_);
}

}  // namespace engine::ui
