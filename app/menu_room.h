// MenuRoom: the dark rainy room behind the start menu and the level chooser. A quiet level's
// room with its water and rain, without the hero, the beloved or the memory lights; it raises
// no signal and saves nothing, so the flow never sees it. Gone when a level begins (its
// interlude, or the level itself), back when the menu comes back.
#pragma once

#include <vector>

#include "core/signals.h"
#include "engine/base/base.h"
#include "engine/scene/scene.h"

namespace glimmer {

class LevelMap;
class Rain;
class WaterMgr;

class MenuRoom : public engine::Behaviour {
  public:
    // Scene data: the level root's map (the room is a copy of one of its levels, placed under
    // this object, outside the root), the water and rain of the root, which is shown with the
    // room, and the root's children hidden while it shows.
    engine::Ref<LevelMap> map;
    engine::Ref<WaterMgr> water;
    engine::Ref<Rain> rain;
    std::vector<engine::Ref<engine::GameObject>> actors;
    int roomLevel = 1;
    // False when the game starts straight into a level.
    bool showAtStart = true;

    void Show();
    void Hide();
    bool showing() const { return static_cast<bool>(room_); }

  protected:
    void Awake() override;
    // After the level root's own first frame, which hides it: made after the root.
    void Start() override;

  private:
    engine::Ref<engine::GameObject> room_;
    // The last level played, hidden under the room while it shows.
    engine::Ref<engine::GameObject> hiddenLevel_;

    Connections connections_;
};

}  // namespace glimmer
