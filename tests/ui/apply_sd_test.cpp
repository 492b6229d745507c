// Settings controls bound to the save record by field name.
#include "ui/apply_sd.h"

#include <gtest/gtest.h>

#include "core/save_data.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"
#include "support/file_text.h"
#include "support/log_capture.h"
#include "support/temp_save_folder.h"

namespace {

class ApplySDTest : public testing_support::EngineTest {
  protected:
    // The engine goes down here, in the derived destructor, because saveFolder is destroyed before
    // the base class. Without this call the engine would still be running when the folder's own
    // destructor runs.
    ~ApplySDTest() override { ShutDownEngine(); }

    // A control made inactive, named, then shown: as the settings panel makes its controls.
    template <class Control, class Binding>
    std::pair<Control*, engine::GameObject*> Make(const std::string& attr,
                                                  std::function<void(Control&)> setUp = {}) {
        engine::GameObject& o = scene().CreateObject(attr);
        // Inactive until the caller shows it, so the binding meets its first activation with attr
        // and the slider's range already set. Adding the binding to an active object would start
        // it with no field name.
        o.SetActive(false);
        auto& control = o.AddComponent<Control>();
        if (setUp) setUp(control);
        o.AddComponent<Binding>().attr = attr;
        return {&control, &o};
    }
    // The record as the next run would read it.
    glimmer::SaveDataPart Stored() {
        // Dropping the record in memory makes Data() read the file again, so a change that was
        // written to the record but never saved does not show up here.
        glimmer::SaveData::ForgetForTesting();
        return glimmer::SaveData::Data();
    }
    // The save file's bytes: the first access writes the defaults, so a save since shows as a
    // change of bytes.
    std::string SaveFile() { return testing_support::ReadText(saveFolder.path() + "/sd.save"); }

    testing_support::TempSaveFolder saveFolder;
};

TEST_F(ApplySDTest, WholeAndFreeSlidersWriteTheirFieldAndSaveAtOnce) {
    auto [count, countObject] = Make<engine::ui::Slider, glimmer::ApplySD_Slider>(
        "rememerCount", [](engine::ui::Slider& s) { s.SetRange(0, 32, true); });
    auto [speed, speedObject] = Make<engine::ui::Slider, glimmer::ApplySD_Slider>(
        "pledgeSpeed", [](engine::ui::Slider& s) { s.SetRange(0, 3, false); });
    countObject->SetActive(true);
    speedObject->SetActive(true);
    // No save is called for: Stored() finds 12 only if the change itself wrote the file.
    count->set_value(12.3f);  // the whole slider itself makes it 12
    EXPECT_EQ(count->value(), 12);
    EXPECT_EQ(Stored().rememerCount, 12);
    // A value that is not whole, had a slider passed one, goes in cut towards zero.
    countObject->GetComponent<glimmer::ApplySD_Slider>()->OnValueChange(13.9f);
    // Called directly, the binding gets 13.9 without the slider's rounding, so 13 shows a cut
    // where rounding would give 14.
    EXPECT_EQ(Stored().rememerCount, 13);
    speed->set_value(0.75f);
    EXPECT_EQ(Stored().pledgeSpeed, 0.75f);
    // The count slider still stands at 12, so 13 here shows that the speed slider's save touches
    // its own field alone.
    EXPECT_EQ(Stored().rememerCount, 13);
}

TEST_F(ApplySDTest, ShowingAControlTakesTheRecordWithoutSavingAndOnlyWhenShown) {
    // These three go into the record in memory only. The file still holds the defaults, so any
    // save while the controls are shown would alter its bytes, if only through jumpPledge, which
    // starts false.
    glimmer::SaveData::Data().rememerCount = 5;
    glimmer::SaveData::Data().jumpPledge = true;
    glimmer::SaveData::Data().remererLightSize = 1.5f;
    const std::string file = SaveFile();
    // Two empty texts would compare equal below even if there were no file.
    ASSERT_FALSE(file.empty());
    auto [count, countObject] = Make<engine::ui::Slider, glimmer::ApplySD_Slider>(
        "rememerCount", [](engine::ui::Slider& s) { s.SetRange(0, 32, true); });
    auto [size, sizeObject] = Make<engine::ui::Slider, glimmer::ApplySD_Slider>(
        "remererLightSize", [](engine::ui::Slider& s) { s.SetRange(0, 2, false); });
    auto [skip, skipObject] = Make<engine::ui::Toggle, glimmer::ApplySD_Toggle>("jumpPledge");
    int changes = 0;
    // The listeners are in place before the controls are shown. Taking the record's value must not
    // raise a change, since a change is what makes a binding save.
    count->onValueChanged.AddListener([&](float) { ++changes; });
    skip->onValueChanged.AddListener([&](bool) { ++changes; });
    for (auto* o : {countObject, sizeObject, skipObject}) o->SetActive(true);
    EXPECT_EQ(count->value(), 5);
    EXPECT_EQ(size->value(), 1.5f);
    EXPECT_TRUE(skip->isOn());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(SaveFile(), file);  // showing never saves

    // A change made elsewhere shows only when the control is shown again.
    glimmer::SaveData::Data().rememerCount = 9;
    // A frame passes with the control active and it keeps 5: the record is read on activation, not
    // every frame.
    StepFrame();
    EXPECT_EQ(count->value(), 5);
    countObject->SetActive(false);
    countObject->SetActive(true);
    EXPECT_EQ(count->value(), 9);
    EXPECT_EQ(SaveFile(), file);
}

TEST_F(ApplySDTest, AFloatIntoAnIntFieldIsRefusedAndNothingIsSaved) {
    testing_support::LogCapture log;
    glimmer::SaveData::Data().rememerCount = 7;
    const std::string file = SaveFile();
    // The same field takes values from a whole slider; here the range is not whole, so 3.5 arrives
    // as a float and is refused, not cut to 3.
    auto [free, object] = Make<engine::ui::Slider, glimmer::ApplySD_Slider>(
        "rememerCount", [](engine::ui::Slider& s) { s.SetRange(0, 32, false); });
    object->SetActive(true);
    free->set_value(3.5f);
    // Both copies are checked: the record in memory keeps its 7, and the file keeps its bytes. The
    // single error covers showing the slider and moving it together.
    EXPECT_EQ(glimmer::SaveData::Data().rememerCount, 7);
    EXPECT_EQ(SaveFile(), file);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(ApplySDTest, ASliderOnABoolLogsTheValueAndTheNameEachTimeItIsShown) {
    testing_support::LogCapture log;
    auto [slider, object] = Make<engine::ui::Slider, glimmer::ApplySD_Slider>("hadHurt");
    object->SetActive(true);
    object->SetActive(false);
    object->SetActive(true);
    // Without the flush the second, identical line would still be held back as a pending repeat,
    // and only the first would be in the log.
    engine::Log::Flush();  // a line repeated goes out as a count
    const std::vector<std::string> expected = {"True hadHurt", "True hadHurt (repeated 1 time)"};
    EXPECT_EQ(log.Errors(), expected);
    // The bool is logged but not turned into a number: the slider stays at 0 although the field is
    // true.
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(ApplySDTest, AToggleNamedForANumberSaysSoEachTimeItIsShown) {
    testing_support::LogCapture log;
    auto [toggle, object] = Make<engine::ui::Toggle, glimmer::ApplySD_Toggle>("pledgeSpeed");
    object->SetActive(true);
    object->SetActive(false);
    // Shown twice, so the message comes twice: once in full, then as one repeat.
    object->SetActive(true);
    engine::Log::Flush();
    const std::vector<std::string> expected = {
        "the toggle's field pledgeSpeed is not a bool",
        "the toggle's field pledgeSpeed is not a bool (repeated 1 time)"};
    EXPECT_EQ(log.Errors(), expected);
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(ApplySDTest, ATogglesChangeIsWrittenAndSaved) {
    auto [toggle, object] = Make<engine::ui::Toggle, glimmer::ApplySD_Toggle>("jumpPledge");
    object->SetActive(true);
    EXPECT_FALSE(toggle->isOn());
    toggle->set_isOn(true);
    EXPECT_TRUE(Stored().jumpPledge);
    // Stored() has replaced the record since the last change, so the binding must write to the
    // current one. Going back to false also proves a real write, as true was in the file by then.
    toggle->set_isOn(false);
    EXPECT_FALSE(Stored().jumpPledge);
}

}  // namespace
