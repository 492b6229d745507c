// UI_IntoLevel: the caption that greets every level, a date, a time and the weather. Its
// digits spin while it shrinks from double size, settle on 30 April, 22:03, and the caption
// fades to transparent white.
#pragma once

#include <array>
#include <string>

#include "core/signals.h"
#include "engine/base/base.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace glimmer {

class UI_IntoLevel : public engine::Behaviour {
  public:
    static constexpr std::array<int, 7> endCounts = {4, 3, 0, 2, 2, 0, 3};

    // Scene data.
    engine::Ref<engine::ui::Text> text;

    void IntoLevel();
    // The caption for seven digits: month, day, hour and minute.
    static std::string Caption(const std::array<int, 7>& digits);

  protected:
    void Awake() override;
    void Start() override { ReadOriginColor(); }

  private:
    engine::Routine IntoLevel_IE();
    // The scene may give the text just after creating the behaviour: its colour is read at
    // the latest on the first frame.
    void ReadOriginColor();

    engine::Color originColor;
    bool originRead_ = false;

    Connections connections_;
};

}  // namespace glimmer
