// A gamepad's d-pad (and the arrows) walk the focus over every control of each menu screen;
// each walk lists what it reached.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ui/ui.h"
#include "interface_fixture.h"

namespace {

class FocusWalkTest : public testing_support::InterfaceTest {
  protected:
    engine::ui::EventSystem& dispatcher() {
        return *Object("EventSystem").GetComponent<engine::ui::EventSystem>();
    }
    void Pad(engine::PadButton button) {
        using Kind = engine::InputEvent::Kind;
        engine().input().Queue(engine::InputEvent::OfPadButton(Kind::PadButtonDown, 0, button));
        StepFrame();
        engine().input().Queue(engine::InputEvent::OfPadButton(Kind::PadButtonUp, 0, button));
        StepFrame();
    }
    // The focused control, named by its object and, for the controls inside a row, the row.
    std::string Focused() {
        const engine::ui::Selectable* s = dispatcher().selected();
        if (!s || !dispatcher().focusVisible()) return "";
        const engine::GameObject& o = s->gameObject();
        const engine::GameObject* row = o.parent();
        const bool inRow = o.name() == "Slider";
        return inRow && row ? row->name() : o.name();
    }
    // Down as far as it goes, then up as far as it goes: everything met on the way.
    std::vector<std::string> WalkDownThenUp() {
        std::vector<std::string> met;
        auto note = [&] {
            const std::string at = Focused();
            if (!at.empty() && (met.empty() || met.back() != at)) met.push_back(at);
        };
        for (engine::PadButton way : {engine::PadButton::DpadDown, engine::PadButton::DpadUp}) {
            for (int i = 0; i < 16; ++i) {
                Pad(way);
                note();
            }
        }
        return met;
    }
    static std::set<std::string> Distinct(const std::vector<std::string>& met) {
        return {met.begin(), met.end()};
    }
};

TEST_F(FocusWalkTest, TheSettingsPanelIsWalkedWholeByUpAndDown) {
    OpenMenu();
    TapButton("SettingsButton");
    StepFrames(70);
    ASSERT_TRUE(Shown("panel_set"));
    const std::vector<std::string> met = WalkDownThenUp();
    const std::set<std::string> expected = {
        "音乐音量",   "音效音量",   "主角光芒",      "回忆数量",         "回忆光芒",
        "誓言速度",   "尖刺会伤人", "可以跳过誓言",  "回忆之光随机变色", "ResetHelp",
        "ResetFunny", "Back",       "LanguageButton"};
    std::string walk;
    for (const std::string& m : met) walk += m + " ";
    EXPECT_EQ(Distinct(met), expected) << walk;
}

TEST_F(FocusWalkTest, TheStartMenuIsWalkedInScreenOrderWithTheChooserLast) {
    glimmer::SaveData::Data().hadChooseLevel = true;
    ASSERT_TRUE(glimmer::SaveData::Save());
    OpenMenu();
    ASSERT_TRUE(Shown("ChooseButton"));
    std::vector<std::string> down;
    for (int i = 0; i < 6; ++i) {
        Pad(engine::PadButton::DpadDown);
        if (down.empty() || down.back() != Focused()) down.push_back(Focused());
    }
    EXPECT_EQ(down, (std::vector<std::string>{"StartButton", "SettingsButton", "QuitButton",
                                              "ChooseButton"}));
    // From there Tab goes round in the same order.
    std::vector<std::string> tabbed;
    for (int i = 0; i < 4; ++i) {
        Tap(engine::Key::Tab);
        tabbed.push_back(Focused());
    }
    EXPECT_EQ(tabbed, (std::vector<std::string>{"StartButton", "SettingsButton", "QuitButton",
                                                "ChooseButton"}));
}

// Focus is a ring around a toggle's box: the box and its check look the same focused or not,
// so a focused toggle that is off never looks like one that is on.
TEST_F(FocusWalkTest, AFocusedToggleShowsARingAndKeepsTheLookOfItsValue) {
    OpenMenu();
    TapButton("SettingsButton");
    StepFrames(70);
    for (const char* row : {"尖刺会伤人", "可以跳过誓言"}) {
        SCOPED_TRACE(row);
        engine::GameObject& toggleRow = Object(row);
        auto* toggle = toggleRow.GetComponent<engine::ui::Toggle>();
        ASSERT_NE(toggle, nullptr);
        auto* box = toggleRow.FindChild("Box")->GetComponent<engine::ui::Image>();
        auto* ring = toggleRow.FindChild("FocusRing")->GetComponent<engine::ui::Image>();
        engine::GameObject* check = toggleRow.FindChild("Box")->FindChild("Checkmark");
        const engine::Color boxColour = box->color();
        const bool checked = check->activeSelf();
        EXPECT_EQ(checked, toggle->isOn());
        EXPECT_EQ(ring->color().a, 0);
        dispatcher().SetSelected(toggle);
        StepFrame();
        EXPECT_GT(ring->color().a, 0.5f);
        EXPECT_EQ(box->color(), boxColour);
        EXPECT_EQ(check->activeSelf(), checked);
    }
}

// The chooser by pad alone: right walks every level's button in order, and left past the first
// reaches the way back.
TEST_F(FocusWalkTest, TheChooserIsWalkedWholeByThePad) {
    glimmer::SaveData::Data().hadChooseLevel = true;
    ASSERT_TRUE(glimmer::SaveData::Save());
    OpenMenu();
    TapButton("ChooseButton");
    StepFrames(70);
    ASSERT_TRUE(Shown("panel_choose"));
    std::vector<std::string> met;
    for (int i = 0; i < 130; ++i) {
        Pad(engine::PadButton::DpadRight);
        const engine::ui::Selectable* s = dispatcher().selected();
        if (!s) continue;
        const auto* number = s->gameObject().FindChild("Number");
        const std::string name = number ? number->GetComponent<engine::ui::Text>()->text() : "";
        if (!name.empty() && (met.empty() || met.back() != name)) met.push_back(name);
    }
    ASSERT_EQ(met.size(), 122u);
    for (size_t i = 0; i < met.size(); ++i) EXPECT_EQ(met[i], std::to_string(i + 1));
    // Left past the first button comes to the way back, and up leads back to the row.
    for (int i = 0; i < 130; ++i) Pad(engine::PadButton::DpadLeft);
    EXPECT_EQ(Focused(), "Back");
    Pad(engine::PadButton::DpadUp);
    EXPECT_EQ(Focused(), "LevelButton(Clone)");
}

}  // namespace
