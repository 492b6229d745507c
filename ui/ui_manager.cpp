/*
 * Moves the player between the start menu, settings, chooser, play and narrations by switching
 * panels. Changes that go through the fade are sent as actions on uiInterfaceChange and run at its
 * midpoint; Start and the narration switch panels directly. A narration uses two routines:
 * SkipTextClick cuts the reveal short, and ShowTextEnd waits for the dismissing tap and then runs
 * the callback. narrating_ and the two handles have to stay in step, because EndNarration relies
 * on them to cancel.
 */
#include "ui/ui_manager.h"

#include <algorithm>

#include "core/generic_tools.h"
#include "core/input_singleton.h"
#include "core/save_data.h"
#include "core/signals.h"
#include "engine/loop/loop.h"
#include "ui/ui_alpha_control.h"
#include "ui/words.h"

namespace glimmer {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Reads the object's own flag, not its parents', and an unset reference counts as inactive.
bool IsActive(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
}

void Swear() {
    signals::level_swear.Trigger();
}

}  // namespace

void UIManager::Awake() {
    connections_.Listen(signals::backMenu, signals::BackMenuStage::leaveLevel, this,
                        &UIManager::EndNarration);
    connections_.Listen(signals::languageChanged, this, &UIManager::OnLanguageChanged);
}

void UIManager::OnLanguageChanged() {
    RefreshStartLabel();
    // Replaces the stored texts; a narration already on screen keeps its words, since t_levelword
    // is filled when one starts.
    if (readNarration) readNarration(levelwords);
    // With no buttons yet there is nothing to title: InitChoosePanel does it once they exist.
    if (!levelsBtns_.empty()) RefreshLevelTitles();
}

void UIManager::Start() {
    if (t_levelword) t_levelword->set_text("");
    SetActive(panel_set, false);
    SetActive(panel_choose, false);
    SetActive(panel_ingame, false);
    RefreshStartLabel();
    engine::Ref<engine::ui::FadeGroup> group = allUIAphla;
    if (group) group->set_alpha(0);
    GenericTools::DelayFun(
        2.0f,
        [group](float p) {
            if (group) group->set_alpha(p);
        },
        nullptr);
    if (launchLevel > 0) {
        // Development and the kept solutions: straight into the level, as the chooser would
        // choose it, without the menu or a narration, and its interlude skipped unless asked.
        SetActive(panel_start, false);
        SetActive(panel_ingame, true);
        // Saved by the scene once the level is in place: one that cannot be loaded leaves the
        // saved level as it was.
        SaveData::Data().levelIndex = launchLevel;
        // In the next frame, once every first-frame hook (the guide line's too) has run.
        if (launchThroughInterlude) {
            GenericTools::DelayFun(1, Swear);
        } else {
            GenericTools::DelayFun(1, [] { signals::level_swear_end.Trigger(); });
        }
    }
}

void UIManager::ShowLevelText(int level, std::function<void()> callBack) {
    const auto found = std::find(levelPointers.begin(), levelPointers.end(), level);
    // A level without a narration goes straight on: the callback runs before this returns, and
    // narrating_ is untouched.
    if (found == levelPointers.end()) {
        if (callBack) callBack();
        return;
    }
    // levelPointers and levelwords run in parallel, so a place in one is the index in the other.
    const auto i = static_cast<size_t>(found - levelPointers.begin());
    SetActive(panel_ingame, false);
    narrating_ = true;
    if (t_levelword) t_levelword->set_text(levelwords[i]);
    skipText_ = StartRoutine(SkipTextClick());
    if (wordShowEffect) {
        engine::Ref<UIManager> self(this);
        wordShowEffect->AddOnceCompleteListener([self, callBack] {
            if (self) self->textEnd_ = self->StartRoutine(self->ShowTextEnd(callBack));
        });
    }
}

engine::Routine UIManager::SkipTextClick() {
    while (true) {
        if (InputSingleton::Instance().Click()) {
            if (wordShowEffect) wordShowEffect->Stop();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine UIManager::ShowTextEnd(std::function<void()> callBack) {
    // A reveal that ended by itself leaves SkipTextClick still waiting for a tap, and the next tap
    // is meant to dismiss the text.
    if (skipText_) StopRoutine(skipText_);
    skipText_ = {};
    SetActive(narrationCue, true);
    // One frame passes first, so that the tap which finished the reveal does not also dismiss the
    // text.
    co_await engine::NextFrame{};
    while (!InputSingleton::Instance().Click()) co_await engine::NextFrame{};
    SetActive(narrationCue, false);
    if (t_levelword) t_levelword->set_text("");
    SetActive(panel_ingame, true);
    // The state is cleared before callBack runs, so a callback that starts another narration does
    // not have its flag and handles wiped.
    narrating_ = false;
    textEnd_ = {};
    if (callBack) callBack();
}

void UIManager::EndNarration() {
    if (!narrating_) return;
    narrating_ = false;
    for (engine::RoutineHandle* routine : {&skipText_, &textEnd_}) {
        if (*routine) StopRoutine(*routine);
        *routine = {};
    }
    if (wordShowEffect) {
        // The listener goes first: if stopping reports completion, ShowTextEnd must not start and
        // later run the dropped callback.
        wordShowEffect->AddOnceCompleteListener(nullptr);
        wordShowEffect->Stop();
    }
    SetActive(narrationCue, false);
    if (t_levelword) t_levelword->set_text("");
}

void UIManager::Click_StartGame() {
    SaveDataPart& data = SaveData::Data();
    if (data.levelIndex != 0) {
        Swear();
        return;
    }
    // Saved before the narration: a player who quits during it has a game to continue, which then
    // goes to level 1 without the text.
    data.levelIndex = 1;
    SaveData::Save();
    ShowLevelText(0, Swear);
}

void UIManager::StartGameWithLevelIndex(int levelIndex) {
    engine::Ref<UIManager> self(this);
    signals::uiInterfaceChange.Trigger(UiAction([self, levelIndex] {
        if (!self) return;
        SetActive(self->panel_choose, false);
        SetActive(self->panel_ingame, true);
        // Buttons count from 0 and levels from 1, so index 3 saves level 4. Index 0 also gets the
        // narration that opens a new game.
        SaveData::Data().levelIndex = levelIndex + 1;
        SaveData::Save();
        if (levelIndex != 0) {
            Swear();
        } else {
            self->ShowLevelText(0, Swear);
        }
    }));
}

void UIManager::RefreshStartLabel() {
    if (startGameBtnText) {
        // A levelIndex of 0 means no game has been started. Click_StartGame makes the same test,
        // so label and action agree.
        const bool going = SaveData::Data().levelIndex != 0;
        startGameBtnText->set_text(std::string(Say(going ? Word::ContinueGame : Word::StartGame)));
    }
}

// Back at the menu after a game the button continues it, and says so.
void UIManager::Click_BackMenu() {
    RefreshStartLabel();
    signals::backMenu.Trigger();
}

void UIManager::Click_ResetLevel() {
    signals::giveUpLife.Trigger();
}

void UIManager::Click_Exit() {
    if (quit) quit();
}

void UIManager::Click_ResetHelp() {
    SaveDataPart& data = SaveData::Data();
    // Default-constructed data supplies the starting values. Just the fields below are copied, so
    // levelIndex, the player's progress, stays.
    const SaveDataPart fresh;
    data.jumpPledge = fresh.jumpPledge;
    data.playerLightSize = fresh.playerLightSize;
    data.rememerCount = fresh.rememerCount;
    data.hadHurt = fresh.hadHurt;
    data.pledgeSpeed = fresh.pledgeSpeed;
    data.remererLightSize = fresh.remererLightSize;
    SaveData::Save();
}

void UIManager::Click_ResetFunny() {
    SaveData::Data().remererLightRandColor = SaveDataPart().remererLightRandColor;
    SaveData::Save();
}

void UIManager::ReturnToMenuAfterLastLevel() {
    // Hidden at once, ahead of the fade, so GoBack finds no in-game panel to leave in the
    // meantime.
    SetActive(panel_ingame, false);
    engine::Ref<UIManager> self(this);
    signals::uiInterfaceChange.Trigger(UiAction([self] {
        if (!self) return;
        SetActive(self->panel_start, true);
        self->Click_BackMenu();
    }));
}

void UIManager::GoBack() {
    // Going back is ignored during a narration, which is left by the tap that ShowTextEnd waits
    // for.
    if (narrating_) return;
    engine::Ref<UIManager> self(this);
    if (IsActive(panel_set) || IsActive(panel_choose)) {
        signals::uiInterfaceChange.Trigger(UiAction([self] {
            if (!self) return;
            SetActive(self->panel_set, false);
            SetActive(self->panel_choose, false);
            SetActive(self->panel_start, true);
        }));
    } else if (IsActive(panel_ingame)) {
        signals::uiInterfaceChange.Trigger(UiAction([self] {
            if (!self) return;
            SetActive(self->panel_ingame, false);
            SetActive(self->panel_start, true);
            self->Click_BackMenu();
        }));
    }
}

}  // namespace glimmer
