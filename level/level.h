// Level: sits on the level root, shown while a level is played, hidden for the menu and the
// interlude.
#pragma once

#include "core/signals.h"
#include "engine/scene/scene.h"

namespace glimmer {

class Level : public engine::Behaviour {
  public:
    void Show();
    void Hide();

  protected:
    void Awake() override;
    void Start() override;

  private:
    Connections connections_;
};

}  // namespace glimmer
