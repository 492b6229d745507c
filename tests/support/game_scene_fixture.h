// The real game scene over a test assets folder of hand-written levels, with its own save
// folder, stepped headless; keys go in through the engine's input.
#pragma once

#include <fstream>
#include <string>

#include "app/game_scene.h"
#include "core/generic_msg.h"
#include "engine/input/input_event.h"
#include "hero/all_lights.h"
#include "hero/player.h"
#include "level/you.h"
#include "support/assets_folder.h"
#include "support/engine_fixture.h"
#include "support/temp_save_folder.h"

namespace testing_support {

class GameSceneTest : public EngineTest {
  protected:
    ~GameSceneTest() override { ShutDownEngine(); }

    // Rows top first, as in the files; a "title" header is added.
    void WriteLevel(int index, const std::string& rows) {
        std::ofstream(assets.File("Levels/" + std::to_string(index) + ".txt")) << "title: t\n"
                                                                               << rows;
    }
    // Builds the scene on level index and steps until the hero is playable.
    void Launch(int index) {
        engine().LoadSceneNow([index](engine::Scene& s) { glimmer::BuildGameScene(s, {index}); });
        driver().StepUntil(
            [&] { return player().self_state == glimmer::Player::PlayerState::idle; }, 240);
    }

    // The interlude of the saved level, ended as its skip button ends it.
    void PassInterlude() {
        glimmer::GenericMsg<>::Trigger(glimmer::GenericSign::level_swear);
        StepFrame();
        glimmer::GenericMsg<>::Trigger(glimmer::GenericSign::level_swear_end);
        StepFrames(3);
    }
    bool InterludeShowing() { return FindEvenInactive("Pledge")->activeSelf(); }
    // Waits for the next interlude and fills the pledge with the hold input until it ends.
    bool HoldThroughInterlude(int maxFrames = 900) {
        if (!driver().StepUntil([&] { return InterludeShowing(); }, maxFrames)) return false;
        Press(engine::Key::Space);
        const bool ended = driver().StepUntil([&] { return !InterludeShowing(); }, maxFrames);
        Release(engine::Key::Space);
        return ended;
    }
    // Builds the scene at the start menu and steps through its opening fade.
    void OpenMenu() {
        engine().LoadSceneNow([](engine::Scene& s) { glimmer::BuildGameScene(s, {}); });
        StepFrames(130);
    }
    // The start menu's button by keyboard: continues a saved game (a new one opens the
    // narration), fills the pledge, and steps until the hero is playable.
    void ContinueFromMenu() {
        OpenMenu();
        Tap(engine::Key::Enter);
        HoldThroughInterlude();
        driver().StepUntil(
            [&] { return player().self_state == glimmer::Player::PlayerState::idle; }, 240);
    }

    glimmer::Player& player() {
        return *FindEvenInactive("Player")->GetComponent<glimmer::Player>();
    }
    engine::GameObject& youObject() { return *FindEvenInactive("You"); }
    glimmer::You& you() { return *youObject().GetComponent<glimmer::You>(); }
    glimmer::AllLights& lights() {
        return *FindEvenInactive("AllLights")->GetComponent<glimmer::AllLights>();
    }

    engine::GameObject* FindEvenInactive(const std::string& name) {
        return scene().FindEvenInactive(name);
    }

    TempSaveFolder saveFolder;
    AssetsFolder assets;
};

// A floor two rows deep, the hero at column 3, the beloved at column 28, and optional traps
// on the floor (columns given).
inline std::string FlatLevel(std::initializer_list<int> trapColumns = {}) {
    std::string rows;
    for (int r = 0; r < 15; ++r) rows += "#" + std::string(30, '.') + "#\n";
    std::string walk = "#" + std::string(30, '.') + "#";
    walk[3] = 'S';
    walk[28] = 'Y';
    for (int c : trapColumns) walk[static_cast<size_t>(c)] = '^';
    rows += walk + "\n";
    rows += std::string(32, '#') + "\n" + std::string(32, '#') + "\n";
    return rows;
}

}  // namespace testing_support
