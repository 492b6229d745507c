/*
 * Keeps the list of controls and derives each one's tint from its state flags. Pointer events,
 * focus and hover calls store their flag and then recompute the colour from all the flags
 * together, so ending one state brings back whichever still holds.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"

namespace engine::ui {
namespace {

std::vector<Selectable*>& Registry() {
    // Allocated once and never freed, so a control destroyed during program exit can still take
    // itself off.
    static auto* all = new std::vector<Selectable*>();
    return *all;
}

}  // namespace

// Focus, hover and press are left out, so a copy starts with them false.
Selectable::Selectable(const Selectable& other)
    : PointerHandler(other),
      colors(other.colors),
      navigable(other.navigable),
      preferredFocus(other.preferredFocus),
      interactable_(other.interactable_) {}

const std::vector<Selectable*>& Selectable::All() {
    return Registry();
}

void Selectable::Awake() {
    Registry().push_back(this);
}

void Selectable::OnDestroy() {
    auto& all = Registry();
    // Keeps the rest in creation order. A disabled control stays listed until destroyed, so being
    // listed does not mean being usable.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Selectable::OnEnable() {
    UpdateVisual();
}

void Selectable::OnDisable() {
    pressed_ = false;
    focused_ = false;
    UpdateVisual();
}

void Selectable::set_interactable(bool interactable) {
    interactable_ = interactable;
    UpdateVisual();
}

bool Selectable::IsUsable() const {
    return interactable_ && !destroyRequested() && isActiveAndEnabled();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = true;
    UpdateVisual();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    UpdateVisual();
}

void Selectable::SetFocused(bool focused) {
    focused_ = focused;
    UpdateVisual();
}

void Selectable::SetHovered(bool hovered) {
    hovered_ = hovered;
    UpdateVisual();
}

Graphic* Selectable::Target() {
    if (targetGraphic) return targetGraphic.get();
    return gameObject().GetComponent<Graphic>();
}

void Selectable::UpdateVisual() {
    Graphic* target = Target();
    if (!target) return;
    // The first match wins: a control both pressed and focused shows pressed, and one not
    // interactable shows disabled whatever else holds.
    const Color tint = !interactable_         ? colors.disabled
                       : pressed_             ? colors.pressed
                       : focused_ || hovered_ ? colors.highlighted
                                              : colors.normal;
    target->set_color(tint);
}

}  // namespace engine::ui
