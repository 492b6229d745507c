// A UI image: a rect of colour, textured with a region of a picture if it has one, and
// optionally filled only in part (a bar growing from one side, a clock face sweeping round).
#pragma once

#include <memory>

#include "engine/base/image.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

// A picture and the part of it to show, in pixels; an empty region is the whole picture.
struct UiSprite {
    std::shared_ptr<const engine::Image> texture;
    int x = 0, y = 0, width = 0, height = 0;
};

enum class FillMethod {
    None,        // the whole rect
    Horizontal,  // from the left edge
    Vertical,    // from the bottom edge
    Radial360,   // clockwise from twelve o'clock, round the centre
};

class Image : public Graphic {
  public:
    const UiSprite& sprite() const { return sprite_; }
    void set_sprite(UiSprite sprite);
    FillMethod fillMethod() const { return fillMethod_; }
    void set_fillMethod(FillMethod method);
    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1; 0 shows nothing, 1 the whole rect.
    void set_fillAmount(float amount);

    UiTexture texture() const override { return {false, sprite_.texture}; }

  protected:
    void PopulateMesh(MeshBuilder& mesh) override;

  private:
    UiSprite sprite_;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1;
};

}  // namespace engine::ui
