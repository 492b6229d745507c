// SceneReload: a development key. F5 loads the scene again, as it was built at start.
#pragma once

#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace glimmer {

class SceneReload : public engine::Behaviour {
  public:
    static constexpr engine::Key kReloadKey = engine::Key::F5;

  protected:
    void Update() override;
};

}  // namespace glimmer
