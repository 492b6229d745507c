/*
 * Carries play from a finished level to whatever follows it. The nextLevel signal moves and saves
 * the index at once, then a delayed callback passes through showLevelText, if set, to
 * LoadNextLevel, which reads the saved index again to choose interlude or menu. pending_ holds
 * that wait so that leaving for the menu can stop it.
 */
#include "level/game_manager.h"

#include "core/game_config.h"
#include "core/generic_tools.h"
#include "core/save_data.h"
#include "engine/scene/scene.h"
#include "level/game_tool.h"

namespace glimmer {

engine::Ref<GameManager> GameManager::instance;

void GameManager::Awake() {
    if (!instance) {
        instance = this;
        scene().DontDestroyOnLoad(gameObject());
    } else {
        scene().Destroy(gameObject());
    }
    connections_.Listen(signals::nextLevel, this, &GameManager::NextLevel_Start);
    connections_.Listen(signals::backMenu, signals::BackMenuStage::leaveLevel, this,
                        &GameManager::CancelPending);
}

void GameManager::CancelPending() {
    if (pending_) GenericTools::StopRoutine(pending_);
    pending_ = {};
}

void GameManager::NextLevel_Start() {
    SaveDataPart& data = SaveData::Data();
    // Taken before the index moves, because the narration belongs to the level just finished.
    int finished = data.levelIndex;
    if (data.levelIndex < GameConfig::maxLevelIndex) data.levelIndex += 1;
    // With maxLevelIndex 122, finishing 121 saves 122, which sets this flag and later sends
    // LoadNextLevel to the menu.
    if (data.levelIndex > GameConfig::maxLevelIndex - 1) data.hadChooseLevel = true;
    SaveData::Save();
    engine::Ref<GameManager> self(this);
    CancelPending();
    pending_ = GenericTools::DelayFun(GameTool::LightTime, nullptr, [self, finished] {
        if (!self) return;
        self->pending_ = {};
        auto next = [self] {
            if (self) self->LoadNextLevel();
        };
        if (self->showLevelText) {
            self->showLevelText(finished, next);
        } else {
            next();
        }
    });
}

void GameManager::LoadNextLevel() {
    if (SaveData::Data().levelIndex <= GameConfig::maxLevelIndex - 1) {
        signals::level_swear.Trigger();
    } else if (backToMenu) {
        backToMenu();
    } else {
        signals::backMenu.Trigger();
    }
}

}  // namespace glimmer
