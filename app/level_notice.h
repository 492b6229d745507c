// LevelNotice: the line on the screen that tells the player a level cannot be played, shown
// over a hidden room until a level loads or the game goes back to the menu.
#pragma once

#include <string>

#include "core/signals.h"
#include "engine/scene/scene.h"
#include "level/level_map.h"
#include "level/tile_block.h"

namespace engine::ui {
class Text;
}

namespace glimmer {

class LevelNotice : public engine::Behaviour {
  public:
    // Scene data: the text it writes into; its object is shown and hidden with it.
    engine::Ref<engine::ui::Text> text;

    void Show(const LevelLoadFailure& failure);
    void Hide();
    void HideOnLoad(const TileBlock&) { Hide(); }

    // What the player reads for a failure.
    static std::string Message(const LevelLoadFailure& failure);

  protected:
    void Awake() override;

  private:
    Connections connections_;
};

// A canvas of its own, drawn above the game's other UI, with the notice hidden.
LevelNotice& BuildLevelNotice(engine::Scene& scene);

}  // namespace glimmer
