// The real game scene opened at the start menu, over test levels and the game's own
// narrations, with touches placed on named controls.
#pragma once

#include <filesystem>
#include <string>

#include "core/save_data.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "support/game_scene_fixture.h"
#include "ui/ui_manager.h"

namespace testing_support {

class InterfaceTest : public GameSceneTest {
  protected:
    InterfaceTest() {
        for (const char* narration : {"narration.txt", "narration.en.txt"}) {
            std::filesystem::copy_file(std::string(GLIMMER_SOURCE_DIR) + "/assets/" + narration,
                                       assets.File(narration));
        }
        WriteLevel(1, FlatLevel());
        WriteLevel(2, FlatLevel());
        engine().input().SetScreenSize(1920, 1080);
    }

    glimmer::UIManager& ui() { return *FindEvenInactive("UI")->GetComponent<glimmer::UIManager>(); }
    engine::GameObject& Object(const std::string& name) { return *FindEvenInactive(name); }
    bool Shown(const std::string& name) { return Object(name).activeInHierarchy(); }
    std::string Narration() { return Object("Narration").GetComponent<engine::ui::Text>()->text(); }

    // A touch down and up at a canvas point (the screen is the canvas's size, y flipped).
    void TapAt(engine::Vector2 canvas, int framesHeld = 1) {
        TapPointer({engine::PointerId::kScriptDevice, 7}, {canvas.x, 1080 - canvas.y}, framesHeld);
    }
    engine::Vector2 CentreOf(const std::string& name) {
        const engine::ui::UiFrame f = engine::ui::UiFrame::Of(Object(name));
        return f.ToCanvas({f.rect.x + f.rect.width / 2, f.rect.y + f.rect.height / 2});
    }
    void TapButton(const std::string& name) { TapAt(CentreOf(name)); }
    // A tap on an empty part of the screen (the narration takes a tap anywhere).
    void TapScreen() { TapAt({960, 1000}); }
};

}  // namespace testing_support
