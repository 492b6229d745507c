// The widgets of the play screen and the start menu: the upper-right corner button (skip the
// interlude, or give up this life), the start menu's way into the level chooser, the guide
// line that teaches the controls in the first levels, and the clock that fills with the
// pledge.
#pragma once

#include <array>
#include <string>

#include "core/signals.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "ui/words.h"

namespace glimmer {

class UI_IngameUR : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> text;
    bool swearstate = true;

    void OnSwear();
    void OnGame();
    void OnClickSelf();

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    bool registered_ = false;

    Connections connections_;
};

class UI_Start : public engine::Behaviour {
  public:
    // Scene data.
    engine::Ref<engine::GameObject> chooselevel;

  protected:
    void OnEnable() override;
    // The scene gives chooselevel after creating the behaviour.
    void Start() override { OnEnable(); }
};

class GuideText : public engine::Behaviour {
  public:
    // Scene data.
    engine::Ref<engine::ui::Text> guidetext;
    // The lines for touch, in order: move, jump, high jump, hold the vow, dodge.
    static constexpr std::array<Word, 5> guides = {
        Word::TouchMove, Word::TouchJump, Word::TouchHighJump, Word::TouchPledge, Word::TouchDodge};
    // The same lines for a keyboard and for a pad.
    static constexpr std::array<Word, 5> keyGuides = {
        Word::KeysMove, Word::KeysJump, Word::KeysHighJump, Word::KeysPledge, Word::KeysDodge};
    static constexpr std::array<Word, 5> padGuides = {
        Word::PadMove, Word::PadJump, Word::PadHighJump, Word::PadPledge, Word::PadDodge};

    void IsShowGuideText();
    void CloseGuide();
    void ShowSwear();

    // The line shown for a guide index on the device last used; empty outside the table.
    static std::string Line(int index, engine::InputDevice device);

  protected:
    void Start() override;
    void Update() override;

  private:
    void Show(int index);

    int shown_ = -1;
    engine::InputDevice device_ = engine::InputDevice::Touch;

    Connections connections_;
};

class UI_SwearClock : public engine::Behaviour {
  public:
    // Scene data: the clock face, filled 0 (empty) to 1 (full), and the faint whole face
    // behind it, shown while there is any fill.
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Image> track;

    void ResetFill();
    void UpdateFill(const float& fillAmount);

  protected:
    void Awake() override;

  private:
    Connections connections_;
};

}  // namespace glimmer
