// SaveNotice: the quiet line at the top of the screen that tells the player, once in a run,
// that the save cannot keep their progress or was damaged and started anew.
#pragma once

#include <string>

#include "core/save_problem.h"
#include "engine/loop/loop.h"
#include "engine/scene/scene.h"

namespace engine::ui {
class Text;
}

namespace glimmer {

class SaveNotice : public engine::Behaviour {
  public:
    // Scene data: the text it writes into; its object is shown and hidden with it.
    engine::Ref<engine::ui::Text> text;

    // Shows the problem for a while, then fades it; only the first problem of a run is told.
    void Show(const SaveProblem& problem);
    bool told() const { return told_; }

    // What the player reads for a problem.
    static std::string Message(const SaveProblem& problem);

  protected:
    // Listens for the save's problems from now on ...
    void Awake() override;
    // ... and tells one met before the scene was built.
    void Start() override;

  private:
    engine::Routine Linger();

    bool told_ = false;
};

// A canvas of its own, drawn above the game's other UI, with the notice hidden.
SaveNotice& BuildSaveNotice(engine::Scene& scene);

}  // namespace glimmer
