// MapPlay: plays one text map in place of the levels. It builds the map when the scene
// starts, shows the room and starts it with the hero where the map put him; reaching the
// beloved builds the same map again once the lights have closed. The saved progress is
// never touched.
#pragma once

#include "core/signals.h"
#include "engine/scene/scene.h"

namespace glimmer {

class Ground;
class Player;

class MapPlay : public engine::Behaviour {
  public:
    int map = 0;
    engine::Ref<Ground> ground;
    engine::Ref<Player> player;
    engine::Ref<engine::GameObject> levelRoot;

    void Play();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void PlayAgain();

    Connections connections_;
};

}  // namespace glimmer
