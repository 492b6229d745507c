/*
 * Converts between a value in a range and a place along the rect. Presses, drags and left or right
 * moves all end in set_value(), which fits the value to the range, shows it and notifies;
 * SetRange() and SetValueWithoutNotify() skip the event. ShowValue() passes the result on to the
 * fill and the handle.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace engine::ui {
namespace {

// Keys step a free slider through its range in this many steps.
constexpr float kKeySteps = 20;

}  // namespace

void Slider::SetRange(float min, float max, bool wholeNumbers) {
    // Bounds given the wrong way round are put in order, as std::clamp in Kept() needs.
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    whole_ = wholeNumbers;
    SetValueWithoutNotify(value_);
}

float Slider::Kept(float value) const {
    // NaN would pass through std::clamp and never equal value_, so it becomes the minimum.
    if (std::isnan(value)) value = min_;
    value = std::clamp(value, min_, max_);
    return whole_ ? std::round(value) : value;
}

void Slider::set_value(float value) {
    const float kept = Kept(value);
    // Compared after fitting, so a drag that stays on the same whole number raises no event.
    if (kept == value_) return;
    value_ = kept;
    ShowValue();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Kept(value);
    ShowValue();
}

float Slider::normalizedValue() const {
    // A range of no length reads as 0 instead of dividing by zero.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsUsable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsUsable()) SetFromPointer(data.position);
}

bool Slider::OnMove(MoveDirection direction) {
    if (direction != MoveDirection::Left && direction != MoveDirection::Right) return false;
    // An unusable slider still claims left and right, though its value stays put.
    if (!IsUsable()) return true;
    const float step = whole_ ? 1.0f : (max_ - min_) / kKeySteps;
    set_value(value_ + (direction == MoveDirection::Right ? step : -step));
    return true;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    ShowValue();
}

void Slider::SetFromPointer(Vector2 canvasPoint) {
    const UiFrame frame = UiFrame::Of(gameObject());
    const float left = frame.ToCanvas({frame.rect.x, 0}).x;
    const float right = frame.ToCanvas({frame.rect.x + frame.rect.width, 0}).x;
    // Without a positive width there is no place to read, and the division below needs one.
    if (right <= left) return;
    // From left 100 to right 300, a pointer at 150 gives 0.25; over a range of 0..10 that is 2.5,
    // kept as 3 with whole numbers.
    const float along = std::clamp((canvasPoint.x - left) / (right - left), 0.0f, 1.0f);
    set_value(min_ + along * (max_ - min_));
}

void Slider::ShowValue() {
    const float along = normalizedValue();
    if (fillImage) fillImage->set_fillAmount(along);
    if (handle) handle->set_anchor({along, handle->anchor().y});
}

}  // namespace engine::ui
