// The interface: the input dispatcher, and one canvas with the start menu, the play screen's
// widgets, the narration, the settings panel and the level chooser, all under the one fade.
#pragma once

#include <functional>

namespace engine {
class GameObject;
class Scene;
namespace ui {
class EventSystem;
}
}  // namespace engine

namespace glimmer {

class UIManager;

struct InterfaceObjects {
    UIManager& manager;
    engine::ui::EventSystem& eventSystem;
};

// launchLevel: the level to start at once (the command line's --level), 0 for the menu;
// throughInterlude: that level begins with its interlude.
// quit: what the exit button does.
InterfaceObjects BuildInterfaceObjects(engine::Scene& scene, int launchLevel, bool throughInterlude,
                                       std::function<void()> quit);

}  // namespace glimmer
