// A gamepad's d-pad (and the arrows) walk the focus over every control of each menu screen;
// each walk lists what it reached.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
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
    // The name a player would give a control: its label, or its row for a slider.
    static std::string Called(const engine::ui::Selectable& s) {
        const engine::GameObject& o = s.gameObject();
        for (const char* label : {"Number", "Text", "Label"})
            if (const auto* child = o.FindChild(label))
                if (const auto* text = child->GetComponent<engine::ui::Text>()) return text->text();
        const engine::GameObject* row = o.parent();
        return o.name() == "Slider" && row ? row->name() : o.name();
    }
    // Every control a direction can reach from the first focus on the screen: from each one
    // reached, each of the four directions is tried.
    std::set<const engine::ui::Selectable*> ReachableBy(
        const std::function<void(engine::ui::MoveDirection)>& press) {
        using engine::ui::MoveDirection;
        press(MoveDirection::Down);  // the first press only shows the focus
        std::set<const engine::ui::Selectable*> reached;
        std::deque<engine::ui::Selectable*> next;
        if (engine::ui::Selectable* first = dispatcher().selected()) {
            reached.insert(first);
            next.push_back(first);
        }
        while (!next.empty()) {
            engine::ui::Selectable* from = next.front();
            next.pop_front();
            for (MoveDirection way : {MoveDirection::Left, MoveDirection::Right, MoveDirection::Up,
                                      MoveDirection::Down}) {
                dispatcher().SetSelected(from);
                press(way);
                engine::ui::Selectable* to = dispatcher().selected();
                if (to && reached.insert(to).second) next.push_back(to);
            }
        }
        return reached;
    }
    // What the screen offers to keys and pads: every usable control that may take the focus.
    static std::set<const engine::ui::Selectable*> Offered() {
        std::set<const engine::ui::Selectable*> offered;
        for (const engine::ui::Selectable* s : engine::ui::Selectable::All())
            if (s->IsUsable() && s->navigable) offered.insert(s);
        return offered;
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

// Each menu screen, by the arrows alone and by the d-pad alone: every control it offers is
// reached from where the focus starts, and the walk lists what it reached.
struct ScreenWalk {
    const char* screen;
    const char* opener;  // the start menu's button that opens it, or none
    const char* shown;
};
void PrintTo(const ScreenWalk& walk, std::ostream* out) {
    *out << walk.screen;
}

class EveryScreenWalkTest : public FocusWalkTest,
                            public testing::WithParamInterface<std::tuple<ScreenWalk, bool>> {};

TEST_P(EveryScreenWalkTest, ReachesEveryControlTheScreenOffers) {
    const auto& [walk, byPad] = GetParam();
    glimmer::SaveData::Data().hadChooseLevel = true;
    ASSERT_TRUE(glimmer::SaveData::Save());
    OpenMenu();
    if (walk.opener) {
        TapButton(walk.opener);
        StepFrames(70);
    }
    ASSERT_TRUE(Shown(walk.shown));
    using engine::ui::MoveDirection;
    auto press = [&](MoveDirection way) {
        if (byPad) {
            Pad(way == MoveDirection::Left    ? engine::PadButton::DpadLeft
                : way == MoveDirection::Right ? engine::PadButton::DpadRight
                : way == MoveDirection::Up    ? engine::PadButton::DpadUp
                                              : engine::PadButton::DpadDown);
        } else {
            Tap(way == MoveDirection::Left    ? engine::Key::Left
                : way == MoveDirection::Right ? engine::Key::Right
                : way == MoveDirection::Up    ? engine::Key::Up
                                              : engine::Key::Down);
        }
    };
    const std::set<const engine::ui::Selectable*> offered = Offered();
    const std::set<const engine::ui::Selectable*> reached = ReachableBy(press);
    std::string list;
    for (const engine::ui::Selectable* s : reached) list += Called(*s) + " ";
    SCOPED_TRACE(std::string(walk.screen) + (byPad ? " by pad: " : " by keys: ") + list);
    EXPECT_GE(offered.size(), 3u);
    for (const engine::ui::Selectable* s : offered)
        EXPECT_TRUE(reached.count(s)) << Called(*s) << " is never reached";
    for (const engine::ui::Selectable* s : reached)
        EXPECT_TRUE(offered.count(s)) << Called(*s) << " is reached but not offered";
}

INSTANTIATE_TEST_SUITE_P(
    MenusByKeysAndByPad, EveryScreenWalkTest,
    testing::Combine(testing::Values(ScreenWalk{"start", nullptr, "StartButton"},
                                     ScreenWalk{"settings", "SettingsButton", "panel_set"},
                                     ScreenWalk{"chooser", "ChooseButton", "panel_choose"}),
                     testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).screen) +
               (std::get<1>(info.param) ? "ByPad" : "ByKeys");
    });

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
