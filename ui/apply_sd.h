// Settings controls bound to one field of the save record (by the field, or by its name): a change
// of the control is written and saved at once; each time the control is shown it takes the record's
// value without raising a change. The volume sliders go through the audio player. The language
// control is kept beside the record, in a file of its own.
#pragma once

#include <string>
#include <variant>

#include "core/language.h"
#include "core/save_data_part.h"
#include "core/signals.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace glimmer {

// The record's field of a member, found while the program is built, so that a control bound
// to a member the table lacks (or to a name with a slip in it) does not build.
template <class T>
consteval const SaveDataField& SaveDataFieldOf(T SaveDataPart::*member) {
    for (const SaveDataField& f : kSaveDataFields) {
        using Member = T SaveDataPart::*;
        if (std::holds_alternative<Member>(f.member) && std::get<Member>(f.member) == member) {
            return f;
        }
    }
    throw "this member is not in the save record's table of fields";
}

class ApplySD_Slider : public engine::Behaviour {
  public:
    // Scene data: the exact name of a field of SaveDataPart.
    std::string attr;

    // Binds the control to a field by the field itself rather than its name.
    void Bind(const SaveDataField& f) {
        field = &f;
        attr = std::string(f.name);
    }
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

    void Bind(const SaveDataField& f) {
        field = &f;
        attr = std::string(f.name);
    }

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

// The language button: its label names every language in its own words, the one chosen now
// lit; a press chooses the next one, at once and for the next runs.
class ApplyLanguage_Button : public engine::Behaviour {
  public:
    // Scene data: the button's label.
    engine::Ref<engine::ui::Text> label;

    void OnClick();
    // The label when this language is chosen.
    static std::string Label(Language chosen);

  protected:
    void Awake() override;
    void OnEnable() override { Show(); }

  private:
    void Show();

    Connections connections_;
};

}  // namespace glimmer
