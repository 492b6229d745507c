/*
 * Carries values both ways between the settings controls and the stored settings. Awake finds the
 * control on the behaviour's own game object and adds a listener, which holds a Ref and checks it
 * before use, as the control may call after the behaviour is gone. OnEnable shows the stored
 * value; sliders and toggles take it through the WithoutNotify setters, so showing a control does
 * not run its listener and save again. Awake has to come first, since OnEnable does nothing for a
 * slider or toggle not yet found.
 */
#include "ui/apply_sd.h"

#include <cmath>
#include <variant>

#include "core/audio_manager.h"
#include "core/save_data.h"
#include "engine/base/base.h"
#include "ui/words.h"

namespace glimmer {
namespace {

// The field's name is looked up when the control is made; a name set later is looked up on
// first use, so the scene may name the field after adding the behaviour.
const SaveDataField* Lookup(const SaveDataField*& field, const std::string& attr) {
    // The pointer is the control's own, taken by reference, so a field once found is kept and a
    // later change of attr has no effect. A failed lookup is tried, and logged, again at each use.
    if (!field) field = FindSaveDataField(attr);
    if (!field) engine::Log::Error("no field of the save record is called \"" + attr + "\"");
    return field;
}

void Refuse(const std::string& what, const std::string& attr) {
    engine::Log::Error(what + " cannot go into the field " + attr + "; it keeps its value");
}

}  // namespace

void ApplySD_Slider::Awake() {
    slider = gameObject().GetComponent<engine::ui::Slider>();
    // Looked up directly rather than through Field(), so a name the scene has not given yet logs
    // no error here.
    if (!attr.empty()) field = FindSaveDataField(attr);
    if (!slider) return;
    engine::Ref<ApplySD_Slider> self(this);
    slider->onValueChanged.AddListener([self](float value) {
        if (self) self->OnValueChange(value);
    });
}

const SaveDataField* ApplySD_Slider::Field() {
    return Lookup(field, attr);
}

void ApplySD_Slider::OnValueChange(float value) {
    const SaveDataField* f = Field();
    if (!f || !slider) return;
    SaveDataPart& data = SaveData::Data();
    const bool whole = slider->wholeNumbers();
    // The field's type and the slider's mode must agree before anything is written. The variant
    // holds a pointer to member, so get_if gives a pointer to that, hence the double dereference
    // below. The cast cuts toward zero: 2.9 is stored as 2.
    if (auto* asInt = std::get_if<std::int32_t SaveDataPart::*>(&f->member); asInt && whole) {
        data.*(*asInt) = static_cast<std::int32_t>(std::trunc(value));
    } else if (auto* asFloat = std::get_if<float SaveDataPart::*>(&f->member); asFloat && !whole) {
        data.*(*asFloat) = value;
    } else {
        // A free slider's float in an int field (or any other mismatch): nothing is written.
        Refuse((whole ? "a whole number " : "the float ") + std::to_string(value), attr);
        return;
    }
    SaveData::Save();
}

void ApplySD_Slider::OnEnable() {
    if (!slider) return;
    const SaveDataField* f = Field();
    if (!f) return;
    const SaveDataPart& data = SaveData::Data();
    // The visitor is compiled for each type a field can have, so the bool case needs its own
    // branch: a slider cannot show one, and it is logged with its value instead.
    std::visit(
        [&](auto member) {
            using Value = std::remove_cvref_t<decltype(data.*member)>;
            if constexpr (std::is_same_v<Value, bool>) {
                engine::Log::Error(std::string(data.*member ? "True" : "False") + " " + attr);
            } else {
                slider->SetValueWithoutNotify(static_cast<float>(data.*member));
            }
        },
        f->member);
}

void ApplySD_Toggle::Awake() {
    toggle = gameObject().GetComponent<engine::ui::Toggle>();
    if (!attr.empty()) field = FindSaveDataField(attr);
    if (!toggle) return;
    engine::Ref<ApplySD_Toggle> self(this);
    toggle->onValueChanged.AddListener([self](bool value) {
        if (self) self->OnValueChange(value);
    });
}

const SaveDataField* ApplySD_Toggle::Field() {
    return Lookup(field, attr);
}

void ApplySD_Toggle::OnValueChange(bool value) {
    const SaveDataField* f = Field();
    if (!f) return;
    auto* asBool = std::get_if<bool SaveDataPart::*>(&f->member);
    // Leaves before Save, so a field of another type is neither changed nor written out.
    if (!asBool) {
        Refuse(value ? "True" : "False", attr);
        return;
    }
    SaveData::Data().*(*asBool) = value;
    SaveData::Save();
}

void ApplySD_Toggle::OnEnable() {
    if (!toggle) return;
    const SaveDataField* f = Field();
    if (!f) return;
    if (auto* asBool = std::get_if<bool SaveDataPart::*>(&f->member)) {
        toggle->SetIsOnWithoutNotify(SaveData::Data().*(*asBool));
    } else {
        engine::Log::Error("the toggle's field " + attr + " is not a bool");
    }
}

void ApplyVolume_Slider::Awake() {
    slider = gameObject().GetComponent<engine::ui::Slider>();
    if (!slider) return;
    engine::Ref<ApplyVolume_Slider> self(this);
    slider->onValueChanged.AddListener([self](float value) {
        if (!self) return;
        AudioManager* audio = AudioManager::Instance();
        if (!audio) return;
        // Read at each change rather than in Awake, so the scene may set music after adding the
        // behaviour.
        if (self->music) {
            audio->ChangeVolume_bgm(value);
        } else {
            audio->ChangeVolume_aud(value);
        }
    });
}

void ApplyVolume_Slider::OnEnable() {
    if (!slider) return;
    const SaveDataPart& data = SaveData::Data();
    slider->SetValueWithoutNotify(music ? data.bgmVolume : data.audVolume);
}

void ApplyLanguage_Button::Awake() {
    // Connected before the button is looked for, so the label follows the language even on an
    // object without a button.
    connections_.Listen(signals::languageChanged, this, &ApplyLanguage_Button::Show);
    auto* button = gameObject().GetComponent<engine::ui::Button>();
    if (!button) return;
    engine::Ref<ApplyLanguage_Button> self(this);
    button->onClick.AddListener([self] {
        if (self) self->OnClick();
    });
}

void ApplyLanguage_Button::OnClick() {
    const Language now = Languages::Current();
    const size_t count = std::size(kLanguages);
    for (size_t i = 0; i < count; ++i) {
        if (kLanguages[i] == now) {
            // The remainder wraps the last language round to the first: with two, index 1 gives (1
            // + 1) % 2 = 0. A current language outside the list changes nothing. The label is not
            // redrawn here; Show does that on languageChanged.
            Languages::Choose(kLanguages[(i + 1) % count]);
            return;
        }
    }
}

std::string ApplyLanguage_Button::Label(Language chosen) {
    // Lit like a checked box; the other dim but readable.
    constexpr const char* kLit = "<color=#FFD194>";
    constexpr const char* kDim = "<color=#9297AD>";
    std::string label;
    for (Language l : kLanguages) {
        if (!label.empty()) label += "  /  ";
        // The brackets are needed because + binds tighter than ?:, and the std::string in the
        // middle makes the joins string joins rather than pointer sums.
        label += (l == chosen ? kLit : kDim) + std::string(LanguageName(l)) + "</color>";
    }
    return label;
}

void ApplyLanguage_Button::Show() {
    if (label) label->set_text(Label(Languages::Current()));
}

}  // namespace glimmer
