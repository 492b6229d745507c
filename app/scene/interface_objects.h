// The interface: the input dispatcher, and one canvas with the start menu, the play screen's
// widgets, the narration, the settings panel and the level chooser, all under the one fade.
#pragma once

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Scene;
namespace ui {
class EventSystem;
}
}  // namespace engine

namespace glimmer {

class LevelTitleCaption;
struct SceneArt;
class UIManager;

struct InterfaceObjects {
    UIManager& manager;
    engine::ui::EventSystem& eventSystem;
    // Its room is the level root's: the scene gives it the room's marks.
    LevelTitleCaption& levelTitle;
};

// What the play screen's buttons cover of the room, in its cells (column 0 at the left, row 0
// at the top), for the checks that no hero wakes and no beloved stands under them.
struct RoomCellRect {
    int firstColumn, lastColumn, firstRow, lastRow;
};
std::vector<RoomCellRect> PlayButtonCells();

// launchLevel: the level to start at once (the command line's --level), 0 for the menu;
// throughInterlude: that level begins with its interlude.
// quit: what the exit button does; exitButton: whether the menu has one.
InterfaceObjects BuildInterfaceObjects(engine::Scene& scene, const SceneArt& art, int launchLevel,
                                       bool throughInterlude, std::function<void()> quit,
                                       bool exitButton = true);

}  // namespace glimmer
