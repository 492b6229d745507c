// Settings controls bound to one field of the save record by the field's name: a change of
// the control is written and saved at once; each time the control is shown it takes the
// record's value without raising a change. The volume sliders go through the audio player.
#pragma once

#include <string>

#include "core/save_data_part.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace glimmer {

class ApplySD_Slider : public engine::Behaviour {
  public:
    // Scene data: the exact name of a field of SaveDataPart.
    std::string attr;

    void OnValueChange(float value);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    const SaveDataField* Field();

    engine::Ref<engine::ui::Slider> slider;
    const SaveDataField* field = nullptr;
};

class ApplySD_Toggle : public engine::Behaviour {
  public:
    // Scene data: the exact name of a field of SaveDataPart.
    std::string attr;

    void OnValueChange(bool value);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    const SaveDataField* Field();

    engine::Ref<engine::ui::Toggle> toggle;
    const SaveDataField* field = nullptr;
};

// A volume slider: shows the record's volume, and sets it through AudioManager, which applies
// it at once and saves it.
class ApplyVolume_Slider : public engine::Behaviour {
  public:
    // Scene data: the music's volume, else the effects'.
    bool music = true;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    engine::Ref<engine::ui::Slider> slider;
};

}  // namespace glimmer
