// SceneReload: a development key. R loads the scene again, as it was built at start.
#pragma once

#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace glimmer {

class SceneReload : public engine::Behaviour {
  public:
    static constexpr engine::Key kReloadKey = engine::Key::R;

  protected:
    void Update() override;
};

}  // namespace glimmer
