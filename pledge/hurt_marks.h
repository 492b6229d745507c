// HurtMarks: where an emotion strikes the pledge, a hurt mark of that emotion stays and
// circles the pledge until the interlude ends. The scene places it only when asked to, and
// tells it of each strike through the pledge's onHurt.
#pragma once

#include <vector>

#include "core/signals.h"
#include "engine/base/base.h"
#include "engine/scene/scene.h"

namespace glimmer {

class Level_Swear_Emotion;
class Level_Swear_Hurt;
class Level_Swear_Pledge;

class HurtMarks : public engine::Behaviour {
  public:
    // The marks of one interlude at most; a further strike takes the oldest mark's place.
    static constexpr size_t kMaxMarks = 6;

    Level_Swear_Pledge* pledge = nullptr;
    // One mark, carrying a Level_Swear_Hurt and a sprite renderer.
    const engine::GameObject* markTemplate = nullptr;
    // The emotion's sprite is drawn this much larger on the mark than on the emotion.
    float spriteScale = 1;

    // The marks circling now, oldest first.
    const std::vector<engine::Ref<Level_Swear_Hurt>>& marks() const { return marks_; }
    // Places a mark of the emotion where it struck.
    void Place(const Level_Swear_Emotion& emo);
    void Clear();

  protected:
    void Awake() override;

  private:
    std::vector<engine::Ref<Level_Swear_Hurt>> marks_;

    Connections connections_;
};

}  // namespace glimmer
