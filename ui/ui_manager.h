// UIManager: the one interface controller. It opens the menu, starts or continues the game,
// shows the narration between levels (revealed glyph by glyph; one tap shows the rest,
// another dismisses it), starts games from the level chooser, goes back to the menu, and
// holds the settings panel's reset buttons.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/game_config.h"
#include "core/language.h"
#include "core/signals.h"
#include "engine/base/base.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "level/story.h"
#include "ui/reveal/word_show_effect.h"

namespace glimmer {

class UIManager : public engine::Behaviour {
  public:
    static constexpr size_t kNarrations = kNarrationLevels.size();
    static constexpr std::array<int, kNarrations> levelPointers = kNarrationLevels;
    // One button for each level of the game.
    static constexpr int kLevelButtons = GameConfig::maxLevelIndex;

    // Scene data.
    engine::Ref<engine::ui::Text> t_levelword;
    engine::Ref<WordShowEffect> wordShowEffect;
    // Shown under a narration once it is whole, until the tap that goes on.
    engine::Ref<engine::GameObject> narrationCue;
    engine::Ref<engine::ui::FadeGroup> allUIAphla;
    engine::Ref<engine::GameObject> panel_start;
    engine::Ref<engine::GameObject> panel_set;
    engine::Ref<engine::GameObject> panel_choose;
    engine::Ref<engine::GameObject> panel_ingame;
    engine::Ref<engine::ui::Text> startGameBtnText;
    // levelwords[i] is the narration after level levelPointers[i] (0: before a new game).
    std::array<std::string, kNarrations> levelwords;
    // Reads the narration in the language chosen now into levelwords, as it changes; leaves
    // them as they were when it cannot. None: they stay as given.
    std::function<void(std::array<std::string, kNarrations>& texts)> readNarration;
    // Starts this level at once on the first frame, without the menu or a narration (the
    // command line's --level); 0 opens the menu. Its interlude is skipped unless
    // launchThroughInterlude is set.
    int launchLevel = 0;
    bool launchThroughInterlude = false;

    // The level chooser (panel_choose).
    engine::Ref<engine::GameObject> levelbtnTemplate;
    // A level's title for the line under its button (its child "LevelName"); none when null.
    std::function<std::string(int level)> levelTitle;
    const std::vector<engine::Ref<engine::GameObject>>& levelsBtns() const { return levelsBtns_; }
    // Along the buttons' spacing (240, -90), y up.
    static constexpr engine::Vector2 chooseLevelDir{0.9363292f, -0.35112345f};
    float dragPower = 0;
    bool gliding() const { return static_cast<bool>(cacheCor); }

    void ShowLevelText(int level, std::function<void()> callBack);
    void Click_StartGame();
    void Click_BackMenu();
    void Click_ResetLevel();
    void Click_Exit();
    void Click_ResetHelp();
    void Click_ResetFunny();
    // After the last level: the in-game panel goes, and through the fade the start menu comes
    // back with backMenu.
    void ReturnToMenuAfterLastLevel();
    // Escape or a pad's B: from the settings or the chooser back to the start menu, from play
    // back to the menu.
    void GoBack();

    void InitChoosePanel();
    void OnChoosePanelDragBegin(const engine::ui::PointerEventData& data);
    void OnChoosePanelDrag(const engine::ui::PointerEventData& data);
    void OnChoosePanelDragEnd(const engine::ui::PointerEventData& data);
    // A button's place along the row, in the panel's local space with y up.
    static engine::Vector2 ButtonPlace(const engine::GameObject& button);

    // The quit the exit button asks for; the program decides what quitting means.
    std::function<void()> quit;

    bool narrationShowing() const { return narrating_; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void StartGameWithLevelIndex(int levelIndex);
    void RefreshStartLabel();
    // The words of the menu and the chooser, and the narration, in the language chosen now.
    void OnLanguageChanged();
    // The titles under the chooser's buttons, once per language.
    void RefreshLevelTitles();
    void DragingChoosePanel(float dis);
    // Slides the chooser's row towards showing the button that keys or a pad focused.
    void FollowFocusedButton();
    engine::Routine SkipTextClick();
    engine::Routine ShowTextEnd(std::function<void()> callBack);
    // Back at the menu a narration under way goes, and what was to follow it does not come.
    void EndNarration();
    engine::Routine DragInertia();

    std::vector<engine::Ref<engine::GameObject>> levelsBtns_;
    // When the finger last moved the row: one that rested before it lifted sets off no glide.
    double lastDragMove_ = 0;
    engine::RoutineHandle cacheCor;
    engine::RoutineHandle skipText_;
    engine::RoutineHandle textEnd_;
    bool narrating_ = false;
    std::optional<Language> titlesIn_;

    Connections connections_;
};

}  // namespace glimmer
