// A slider over a range: dragged or pressed along its rect, or stepped by left and right
// while focused. With wholeNumbers it only ever holds whole values.
#pragma once

#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Image;
class RectTransform;

class Slider : public Selectable {
  public:
    UiEvent<float> onValueChanged;
    // Filled up to the value, if set.
    Ref<Image> fillImage;
    // Moved along the rect to the value, if set (its anchor's x follows the value).
    Ref<RectTransform> handle;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // The value is kept within the new range (and whole) without notifying.
    void SetRange(float min, float max, bool wholeNumbers);

    float value() const { return value_; }
    // Kept within the range (and rounded to whole numbers when set); raises onValueChanged
    // when the value changes.
    void set_value(float value);
    void SetValueWithoutNotify(float value);
    // 0..1 along the range.
    float normalizedValue() const;

    bool TakesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    bool OnMove(MoveDirection direction) override;

  protected:
    void OnEnable() override;

  private:
    float Kept(float value) const;
    void SetFromPointer(Vector2 canvasPoint);
    void ShowValue();

    float min_ = 0, max_ = 1;
    bool whole_ = false;
    float value_ = 0;
};

}  // namespace engine::ui
