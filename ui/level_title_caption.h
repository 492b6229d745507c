// LevelTitleCaption: a level's title, and its hint under it, as its file gives them, shown as
// the level begins over rows of the room with nothing under the words; they stay a moment,
// fade out, and go with the level or the menu.
#pragma once

#include <functional>
#include <string>

#include "core/signals.h"
#include "engine/base/base.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "level/level_catalog.h"
#include "level/room_marks.h"

namespace glimmer {

class LevelTitleCaption : public engine::Behaviour {
  public:
    static constexpr float kHoldTime = 2.5f;
    static constexpr float kFadeTime = 1.5f;
    // Canvas units kept clear beside the words.
    static constexpr float kSideRoom = 40;

    // Scene data: the two lines, the fade group over both, and where the words come from.
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> hint;
    engine::Ref<engine::ui::FadeGroup> fade;
    std::function<LevelHeading(int level)> wordsOf;
    // The room's marked cells as the level begins, and the highest row the caption may start
    // on (below the arrival caption at its largest); with none, it stays where it was put.
    std::function<RoomMarks()> roomMarks;
    int highestRow = 0;

    // Shows the words of the saved level.
    void OnLevelStart();
    void Show(int level);
    void Clear();

  protected:
    void Awake() override;
    // Hidden until a level begins; the scene gives the lines after creating the behaviour.
    void Start() override {
        if (!running_) Clear();
    }

  private:
    // Over the rows where the room is empty under the words.
    void PlaceOverTheRoom(const LevelHeading& words);
    engine::Routine FadeOut();
    engine::RoutineHandle running_;

    Connections connections_;
};

}  // namespace glimmer
