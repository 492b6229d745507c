// GameManager: the game's one flow controller. On reaching the beloved it advances and saves
// the level index, waits while the lights close, lets the narration of the finished level
// play, then starts the next interlude, or after the last level returns to the menu.
#pragma once

#include <functional>

#include "core/signals.h"
#include "engine/scene/scene.h"

namespace glimmer {

class AllLights;
class Player;

class GameManager : public engine::Behaviour {
  public:
    static GameManager* Instance() { return instance.get(); }

    // Scene data.
    engine::Ref<AllLights> allLights;
    engine::Ref<Player> player;
    engine::Ref<engine::GameObject> you;
    // The interface's part of the flow: the narration of a finished level (calls done exactly
    // once, at once when there is none) and the way back to the menu after the last level.
    std::function<void(int level, std::function<void()> done)> showLevelText;
    std::function<void()> backToMenu;

    void NextLevel_Start();
    void LoadNextLevel();

  protected:
    void Awake() override;

  private:
    // Back at the menu, what was still to come of the level that was left does not come.
    void CancelPending();

    static engine::Ref<GameManager> instance;
    // The wait between reaching her and the narration, while it runs.
    engine::RoutineHandle pending_;

    Connections connections_;
};

}  // namespace glimmer
