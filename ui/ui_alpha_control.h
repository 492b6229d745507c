// UI_AlphaControl: every change of screen goes through one fade. The interface fades out, the
// change is made while nothing shows, and it fades back in, with the UI's input dispatcher off
// from the first moment to the last. UI_AlphaBtn is a button that sends such a change.
#pragma once

#include <functional>
#include <vector>

#include "core/signals.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace glimmer {

class UI_AlphaControl : public engine::Behaviour {
  public:
    // Scene data.
    engine::Ref<engine::ui::FadeGroup> canvasGroup;
    engine::Ref<engine::GameObject> eventSystem;
    float tranTimer = 0.5f;

  protected:
    void Awake() override;

  private:
    void FadeAndShow(const UiAction& midfun);
    engine::Routine FadeAndShow_IE(UiAction midfun);

    Connections connections_;
};

class UI_AlphaBtn : public engine::Behaviour {
  public:
    // Scene data.
    engine::Ref<engine::GameObject> curGo;
    engine::Ref<engine::GameObject> nextGo;
    std::vector<std::function<void()>> switchEvent;

  protected:
    void Awake() override;

  private:
    void OnBtnClicked();
    void Fun();

    engine::Ref<engine::ui::Button> selfBtn;
};

}  // namespace glimmer
