// LocalText: a text that shows one entry of the word tables in the language chosen now, and
// shows it again as soon as the language changes, shown or hidden.
#pragma once

#include "core/signals.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "ui/words.h"

namespace glimmer {

class LocalText : public engine::Behaviour {
  public:
    // Scene data: the text and the word it shows.
    engine::Ref<engine::ui::Text> text;
    Word word = Word::GameTitle;

    void Refresh();

  protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }

  private:
    Connections connections_;
};

}  // namespace glimmer
