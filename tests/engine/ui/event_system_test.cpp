// The input dispatcher: touches to the topmost control, drags instead of clicks, focus moved
// by keys and pads, and nothing at all while it is switched off.
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"
#include "ui_scene.h"

namespace {

using engine::InputEvent;
using engine::PointerId;
using engine::Vector2;

class EventSystemTest : public testing_support::EngineTest {
  protected:
    EventSystemTest() {
        // Screen and canvas the same size, so positions need no conversion but for y.
        engine().input().SetScreenSize(1920, 1080);
        canvas = &ui_testing::MakeCanvas(scene());
        dispatcher = &scene().CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    }
    ~EventSystemTest() override { ShutDownEngine(); }

    engine::ui::Button& MakeButton(const std::string& name, Vector2 topLeft, int* clicks) {
        engine::GameObject& o = ui_testing::MakeElement(*canvas, name, topLeft, {200, 100});
        o.AddComponent<engine::ui::Image>();
        auto& button = o.AddComponent<engine::ui::Button>();
        button.onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
    // Canvas point (y down) to a touch of the screen (y up).
    static Vector2 Screen(Vector2 canvasPoint) { return {canvasPoint.x, 1080 - canvasPoint.y}; }
    void Touch(InputEvent::Kind kind, Vector2 canvasPoint) {
        engine().input().Queue(
            InputEvent::OfTouch(kind, {PointerId::kScriptDevice, 1}, Screen(canvasPoint)));
        StepFrame();
    }
    void Tap(Vector2 canvasPoint) {
        Touch(InputEvent::Kind::TouchDown, canvasPoint);
        Touch(InputEvent::Kind::TouchUp, canvasPoint);
    }
    void Key(engine::Key key) {
        engine().input().Queue(InputEvent::OfKey(InputEvent::Kind::KeyDown, key));
        StepFrame();
        engine().input().Queue(InputEvent::OfKey(InputEvent::Kind::KeyUp, key));
        StepFrame();
    }
    void Pad(engine::PadButton button) {
        engine().input().Queue(InputEvent::OfPadButton(InputEvent::Kind::PadButtonDown, 0, button));
        StepFrame();
        engine().input().Queue(InputEvent::OfPadButton(InputEvent::Kind::PadButtonUp, 0, button));
        StepFrame();
    }

    engine::GameObject* canvas = nullptr;
    engine::ui::EventSystem* dispatcher = nullptr;
};

TEST_F(EventSystemTest, ATapClicksTheTopmostControlUnderIt) {
    int below = 0, above = 0, other = 0;
    MakeButton("below", {100, 100}, &below);
    MakeButton("above", {150, 120}, &above);  // made later: drawn on top where they overlap
    MakeButton("other", {800, 100}, &other);
    StepFrame();
    Tap({160, 150});  // on both
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({110, 110});  // on the lower one alone
    EXPECT_EQ(below, 1);
    Tap({600, 600});  // on nothing
    EXPECT_EQ(below + above + other, 2);
}

TEST_F(EventSystemTest, APressLetGoElsewhereOrDraggedMakesNoClick) {
    int clicks = 0;
    MakeButton("b", {100, 100}, &clicks);
    StepFrame();
    Touch(InputEvent::Kind::TouchDown, {150, 150});
    Touch(InputEvent::Kind::TouchUp, {900, 900});
    EXPECT_EQ(clicks, 0);
    Touch(InputEvent::Kind::TouchDown, {150, 150});
    Touch(InputEvent::Kind::TouchMove, {160, 150});  // a small wobble is still a tap
    Touch(InputEvent::Kind::TouchUp, {160, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DragsGoToTheNearestAreaAboveThePressedControlWithTheirMovement) {
    engine::GameObject& strip = ui_testing::MakeElement(*canvas, "strip", {0, 0}, {1920, 600});
    auto& area = strip.AddComponent<engine::ui::DragArea>();
    std::vector<std::string> events;
    Vector2 moved;
    area.onBeginDrag = [&](const engine::ui::PointerEventData&) { events.push_back("begin"); };
    area.onDrag = [&](const engine::ui::PointerEventData& d) {
        events.push_back("drag");
        moved += d.delta;
    };
    area.onEndDrag = [&](const engine::ui::PointerEventData&) { events.push_back("end"); };
    int clicks = 0;
    engine::GameObject& o = ui_testing::MakeElement(strip, "b", {100, 100}, {200, 100});
    o.AddComponent<engine::ui::Button>().onClick.AddListener([&] { ++clicks; });
    StepFrame();
    Touch(InputEvent::Kind::TouchDown, {150, 150});
    Touch(InputEvent::Kind::TouchMove, {200, 150});
    Touch(InputEvent::Kind::TouchMove, {260, 170});
    Touch(InputEvent::Kind::TouchUp, {260, 170});
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    EXPECT_EQ(clicks, 0);
    // Screen pixels, y up: 110 to the right, 20 down.
    EXPECT_FLOAT_EQ(moved.x, 110);
    EXPECT_FLOAT_EQ(moved.y, -20);
}

TEST_F(EventSystemTest, SwitchedOffItPassesNothingOnAndAPressUnderWayIsDropped) {
    int clicks = 0;
    auto& button = MakeButton("b", {100, 100}, &clicks);
    StepFrame();
    dispatcher->gameObject().SetActive(false);
    Tap({150, 150});
    Key(engine::Key::Enter);
    EXPECT_EQ(clicks, 0);
    dispatcher->gameObject().SetActive(true);
    Touch(InputEvent::Kind::TouchDown, {150, 150});
    dispatcher->gameObject().SetActive(false);  // the press is cut off
    Touch(InputEvent::Kind::TouchUp, {150, 150});
    dispatcher->gameObject().SetActive(true);
    StepFrame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.colors.normal, button.gameObject().GetComponent<engine::ui::Image>()->color());
}

TEST_F(EventSystemTest, KeysAndPadMoveAVisibleFocusAndPressOnRelease) {
    int left = 0, right = 0, down = 0;
    auto& l = MakeButton("left", {100, 100}, &left);
    auto& r = MakeButton("right", {600, 100}, &right);
    auto& d = MakeButton("down", {100, 500}, &down);
    r.preferredFocus = true;
    StepFrame();
    Key(engine::Key::Down);  // the first key only shows the focus, on the preferred control
    EXPECT_EQ(dispatcher->selected(), &r);
    EXPECT_TRUE(r.focused());
    EXPECT_EQ(r.gameObject().GetComponent<engine::ui::Image>()->color(), r.colors.highlighted);
    Key(engine::Key::Left);
    EXPECT_EQ(dispatcher->selected(), &l);
    EXPECT_FALSE(r.focused());
    Pad(engine::PadButton::DpadDown);
    EXPECT_EQ(dispatcher->selected(), &d);
    Key(engine::Key::Tab);  // Tab goes round in the order the controls were made
    EXPECT_EQ(dispatcher->selected(), &l);

    engine().input().Queue(InputEvent::OfKey(InputEvent::Kind::KeyDown, engine::Key::Enter));
    StepFrame();
    EXPECT_EQ(left, 0);  // not yet
    engine().input().Queue(InputEvent::OfKey(InputEvent::Kind::KeyUp, engine::Key::Enter));
    StepFrame();
    EXPECT_EQ(left, 1);
    Pad(engine::PadButton::A);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right + down, 0);
}

TEST_F(EventSystemTest, AReleaseWhosePressWasNotSeenPressesNothing) {
    int clicks = 0;
    auto& b = MakeButton("b", {100, 100}, &clicks);
    b.gameObject().SetActive(false);
    StepFrame();
    // Enter goes down while nothing can be pressed (a narration, say), and comes up after a
    // button has appeared.
    engine().input().Queue(InputEvent::OfKey(InputEvent::Kind::KeyDown, engine::Key::Enter));
    StepFrame();
    b.gameObject().SetActive(true);
    engine().input().Queue(InputEvent::OfKey(InputEvent::Kind::KeyUp, engine::Key::Enter));
    StepFrame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, EscapeAndPadBCancel) {
    int cancels = 0;
    dispatcher->onCancel.AddListener([&] { ++cancels; });
    Key(engine::Key::Escape);
    Pad(engine::PadButton::B);
    EXPECT_EQ(cancels, 2);
}

TEST_F(EventSystemTest, ScreenPointsMapOntoTheLetterboxedCanvas) {
    struct Case {
        Vector2 screen;
        int width, height;
        Vector2 canvas;
    };
    for (const Case& c :
         {Case{{0, 1080}, 1920, 1080, {0, 0}}, Case{{640, 360}, 1280, 720, {960, 540}},
          // A taller phone screen: bars above and below.
          Case{{0, 160}, 960, 860, {0, 1080}}}) {
        Vector2 at = engine::ui::EventSystem::ScreenToCanvas(c.screen, c.width, c.height);
        EXPECT_NEAR(at.x, c.canvas.x, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(at.y, c.canvas.y, 1e-3) << c.width << "x" << c.height;
    }
}

class UiControlsTest : public EventSystemTest {};

TEST_F(UiControlsTest, SlidersKeepTheirRangeAndWholeNumbersAndNotifyOnlyOnChange) {
    engine::GameObject& o = ui_testing::MakeElement(*canvas, "s", {100, 100}, {400, 40});
    auto& slider = o.AddComponent<engine::ui::Slider>();
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider.SetRange(0, 32, true);
    slider.set_value(12.4f);
    slider.set_value(12.2f);  // still 12: no event
    slider.set_value(99);
    slider.SetValueWithoutNotify(3);
    EXPECT_EQ(seen, (std::vector<float>{12, 32}));
    EXPECT_EQ(slider.value(), 3);
    StepFrame();
    Tap({200, 120});  // a quarter of the way along
    EXPECT_EQ(slider.value(), 8);
    slider.SetRange(0, 2, false);
    Touch(InputEvent::Kind::TouchDown, {100, 120});
    Touch(InputEvent::Kind::TouchMove, {400, 120});  // dragged to three quarters
    Touch(InputEvent::Kind::TouchUp, {400, 120});
    EXPECT_FLOAT_EQ(slider.value(), 1.5f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.75f);
}

TEST_F(UiControlsTest, AFocusedSliderTakesLeftAndRightAsSteps) {
    engine::GameObject& o = ui_testing::MakeElement(*canvas, "s", {100, 100}, {400, 40});
    auto& slider = o.AddComponent<engine::ui::Slider>();
    slider.SetRange(1, 32, true);
    slider.SetValueWithoutNotify(16);
    int other = 0;
    MakeButton("right", {900, 100}, &other);
    StepFrame();
    dispatcher->SetSelected(&slider);
    Key(engine::Key::Right);
    Key(engine::Key::Right);
    Key(engine::Key::Left);
    EXPECT_EQ(slider.value(), 17);
    EXPECT_EQ(dispatcher->selected(), &slider);
    Key(engine::Key::Down);  // nothing below: the focus stays
    EXPECT_EQ(dispatcher->selected(), &slider);
}

TEST_F(UiControlsTest, TogglesFlipOnClickAndShowTheirState) {
    engine::GameObject& o = ui_testing::MakeElement(*canvas, "t", {100, 100}, {80, 80});
    o.AddComponent<engine::ui::Image>();
    engine::GameObject& mark = ui_testing::MakeElement(o, "mark", {10, 10}, {60, 60});
    auto& toggle = o.AddComponent<engine::ui::Toggle>();
    toggle.checkmark = &mark;
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    StepFrame();
    EXPECT_FALSE(mark.activeSelf());
    Tap({120, 120});
    EXPECT_TRUE(mark.activeSelf());
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(mark.activeSelf());
    dispatcher->SetSelected(&toggle);
    Key(engine::Key::Space);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    toggle.set_interactable(false);
    Tap({120, 120});
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
