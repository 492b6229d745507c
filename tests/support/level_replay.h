// Plays a level of the build's assets through the whole game with a kept input script, in a
// fresh engine and save, and tells what happened: the levels loaded, deaths, arrivals.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_scene.h"
#include "core/generic_msg.h"
#include "core/save_data.h"
#include "engine/assets/resources.h"
#include "engine/input/input_script.h"
#include "engine/loop/headless_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "hero/all_lights.h"
#include "hero/player.h"
#include "level/tile_block.h"
#include "support/log_capture.h"
#include "support/temp_save_folder.h"

namespace testing_support {

constexpr const char* kReachedLine = "Find you,save you,i promise";

struct LevelReplay {
    std::string scriptError;        // not empty when the script could not be read
    std::vector<int> loadedLevels;  // the saved index at every level load, in order
    int deaths = 0;
    int arrivals = 0;       // lines saying the hero reached the beloved
    size_t mostLights = 0;  // memory lights shown at once
    std::vector<std::string> errors;
};

// Notes the level index each time a level is loaded; undoes its registration.
class LevelLoadJournal {
  public:
    explicit LevelLoadJournal(std::vector<int>& loaded) : loaded_(&loaded) {
        glimmer::GenericMsg<glimmer::TileBlock>::AddReceiver(
            glimmer::GenericSign::loadLevel, glimmer::MakeHandler(this, &LevelLoadJournal::Loaded));
    }
    ~LevelLoadJournal() {
        glimmer::GenericMsg<glimmer::TileBlock>::DelReceiver(
            glimmer::GenericSign::loadLevel, glimmer::MakeHandler(this, &LevelLoadJournal::Loaded));
    }
    LevelLoadJournal(const LevelLoadJournal&) = delete;
    LevelLoadJournal& operator=(const LevelLoadJournal&) = delete;

  private:
    void Loaded(const glimmer::TileBlock&) {
        loaded_->push_back(glimmer::SaveData::Data().levelIndex);
    }
    std::vector<int>* loaded_;
};

// Stops at the first arrival unless playOn; at most maxFrames frames.
inline LevelReplay ReplayLevel(int level, const std::string& scriptPath, int maxFrames,
                               bool playOn) {
    LevelReplay result;
    engine::InputScript script;
    if (!engine::LoadInputScript(scriptPath, script, result.scriptError)) return result;
    TempSaveFolder saveFolder;
    engine::Resources::SetOverride(std::string(GLIMMER_BUILD_DIR) + "/assets");
    LogCapture log;
    {
        LevelLoadJournal journal(result.loadedLevels);
        engine::HeadlessDriver driver;
        driver.engine().input().SetScreenSize(1280, 720);
        driver.engine().input().PlayScript(std::move(script));
        driver.engine().LoadSceneNow(
            [level](engine::Scene& s) { glimmer::BuildGameScene(s, {level}); });
        auto* player = driver.scene().FindEvenInactive("Player")->GetComponent<glimmer::Player>();
        auto* lights =
            driver.scene().FindEvenInactive("AllLights")->GetComponent<glimmer::AllLights>();
        auto state = player->self_state;
        auto arrivals = [&] {
            const auto infos = log.Infos();
            return static_cast<int>(std::count(infos.begin(), infos.end(), kReachedLine));
        };
        for (int frame = 0; frame < maxFrames && (playOn || arrivals() == 0); ++frame) {
            driver.StepFrame();
            if (player->self_state == glimmer::Player::PlayerState::die &&
                state != player->self_state) {
                ++result.deaths;
            }
            state = player->self_state;
            result.mostLights = std::max(result.mostLights, lights->lightCount());
        }
        result.arrivals = arrivals();
    }
    engine::Resources::SetOverride({});
    result.errors = log.Errors();
    return result;
}

}  // namespace testing_support
