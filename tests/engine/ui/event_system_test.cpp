// The input dispatcher: touches to the topmost control, drags instead of clicks, focus moved
// by keys and pads, and nothing at all while it is switched off.
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"
#include "ui_scene.h"

namespace {

using engine::InputEvent;
using engine::PointerId;
using engine::Vector2;

// Sets the stage for the tests: one canvas, one dispatcher and helpers that speak in canvas
// points. The input helpers queue an event and then step a frame, because queued input has its
// effect on controls when the frame runs. Changes made straight on a control or dispatcher are
// often checked with no frame between.
class EventSystemTest : public testing_support::EngineTest {
  protected:
    EventSystemTest() {
        // Screen and canvas the same size, so positions need no conversion but for y.
        engine().input().SetScreenSize(1920, 1080);
        canvas = &ui_testing::MakeCanvas(scene());
        dispatcher = &scene().CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    }
    // Runs after the test body has returned, so the counters and vectors that listeners captured
    // no longer exist. Shutting down must therefore not raise a click or a change event.
    ~EventSystemTest() override { ShutDownEngine(); }

    // Makes a 200 by 100 control from its top left corner, so {100, 100} covers x 100 to 300 and y
    // 100 to 200. The image gives the button something to tint. Unlike in ButtonAt, clicks must
    // not be null, as the listener writes through it unchecked.
    engine::ui::Button& MakeButton(const std::string& name, Vector2 topLeft, int* clicks) {
        engine::GameObject& o = ui_testing::MakeElement(*canvas, name, topLeft, {200, 100});
        o.AddComponent<engine::ui::Image>();
        auto& button = o.AddComponent<engine::ui::Button>();
        button.onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
    // A small button centred on a canvas point, for laying out focus moves.
    engine::ui::Button& ButtonAt(const std::string& name, Vector2 centre, int* clicks = nullptr,
                                 engine::GameObject* on = nullptr) {
        // Half of the 40 by 40 size is taken off the centre: {200, 500} gives a box from {180,
        // 480} to {220, 520}. Without a parent in "on" the button goes on the fixture's canvas.
        engine::GameObject& o =
            ui_testing::MakeElement(on ? *on : *canvas, name, centre - Vector2{20, 20}, {40, 40});
        o.AddComponent<engine::ui::Image>();
        auto& button = o.AddComponent<engine::ui::Button>();
        if (clicks) button.onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
    // Canvas point (y down) to a touch of the screen (y up).
    static Vector2 Screen(Vector2 canvasPoint) { return {canvasPoint.x, 1080 - canvasPoint.y}; }
    // Sends one touch event and runs one frame, so a down and an up are never handled together.
    // The finger number is part of the pointer's identity: the events of one press must share it,
    // which the default of 1 takes care of.
    void Touch(InputEvent::Kind kind, Vector2 canvasPoint, int finger = 1) {
        engine().input().Queue(
            InputEvent::OfTouch(kind, {PointerId::kScriptDevice, finger}, Screen(canvasPoint)));
        StepFrame();
    }
    // Press and release at the same point, in two frames. This name hides the base class's Tap for
    // keys.
    void Tap(Vector2 canvasPoint) {
        Touch(InputEvent::Kind::TouchDown, canvasPoint);
        Touch(InputEvent::Kind::TouchUp, canvasPoint);
    }
    // The base class has to be named here, since the Tap above hides the one that takes a key.
    void Key(engine::Key key) { EngineTest::Tap(key); }
    // Down and up go in separate frames, so a test sees the effect of a whole press. Moves and
    // presses on release both fit this one helper.
    void Pad(engine::PadButton button) {
        engine().input().Queue(InputEvent::OfPadButton(InputEvent::Kind::PadButtonDown, 0, button));
        StepFrame();
        engine().input().Queue(InputEvent::OfPadButton(InputEvent::Kind::PadButtonUp, 0, button));
        StepFrame();
    }

    engine::GameObject* canvas = nullptr;
    // Set to null by the test that destroys the dispatcher, so it must not be used after that.
    engine::ui::EventSystem* dispatcher = nullptr;
};

TEST_F(EventSystemTest, ATapClicksTheTopmostControlUnderIt) {
    int below = 0, above = 0, other = 0;
    MakeButton("below", {100, 100}, &below);
    MakeButton("above", {150, 120}, &above);  // made later: drawn on top where they overlap
    MakeButton("other", {800, 100}, &other);
    StepFrame();
    // "below" spans x 100 to 300 and y 100 to 200, "above" x 150 to 350 and y 120 to 220, so {160,
    // 150} is inside both and {110, 110} inside the first alone.
    Tap({160, 150});  // on both
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({110, 110});  // on the lower one alone
    EXPECT_EQ(below, 1);
    Tap({600, 600});  // on nothing
    // The two clicks already counted are still the whole sum, so the tap on empty canvas added
    // none.
    EXPECT_EQ(below + above + other, 2);
}

TEST_F(EventSystemTest, APressLetGoElsewhereOrDraggedMakesNoClick) {
    int clicks = 0;
    MakeButton("b", {100, 100}, &clicks);
    StepFrame();
    Touch(InputEvent::Kind::TouchDown, {150, 150});
    // Far outside the button, which ends at {300, 200}: a click needs the release on the control
    // as well as the press.
    Touch(InputEvent::Kind::TouchUp, {900, 900});
    EXPECT_EQ(clicks, 0);
    Touch(InputEvent::Kind::TouchDown, {150, 150});
    Touch(InputEvent::Kind::TouchMove, {160, 150});  // a small wobble is still a tap
    // Ten pixels from the press and still inside the button, so the click is kept.
    Touch(InputEvent::Kind::TouchUp, {160, 150});
    EXPECT_EQ(clicks, 1);
}

// The button is a child of the strip, and the strip holds the drag area. The press lands on the
// button, and the drag finds its receiver by going up from there.
TEST_F(EventSystemTest, DragsGoToTheNearestAreaAboveThePressedControlWithTheirMovement) {
    engine::GameObject& strip = ui_testing::MakeElement(*canvas, "strip", {0, 0}, {1920, 600});
    auto& area = strip.AddComponent<engine::ui::DragArea>();
    std::vector<std::string> events;
    Vector2 moved;
    area.onBeginDrag = [&](const engine::ui::PointerEventData&) { events.push_back("begin"); };
    area.onDrag = [&](const engine::ui::PointerEventData& d) {
        events.push_back("drag");
        // Summing the deltas shows whether movement is lost or counted twice between the events.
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
    // The first move, 50 pixels, gives both "begin" and "drag"; the second gives "drag" alone, and
    // the release gives "end" with no further "drag".
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    // The release at {260, 170} is still inside the button, so it is the drag that rules out the
    // click, not where the finger came up.
    EXPECT_EQ(clicks, 0);
    // Screen pixels, y up: 110 to the right, 20 down.
    EXPECT_FLOAT_EQ(moved.x, 110);
    // In canvas points y went from 150 to 170, which on the screen is 930 to 910, hence -20. The
    // 110 to the right is 260 - 150, so the movement that started the drag is included.
    EXPECT_FLOAT_EQ(moved.y, -20);
}

TEST_F(EventSystemTest, SwitchedOffItPassesNothingOnAndAPressUnderWayIsDropped) {
    int clicks = 0;
    auto& button = MakeButton("b", {100, 100}, &clicks);
    StepFrame();
    // The dispatcher is switched off through its object. The tap and the Enter that follow are
    // over before it is on again, and neither may be kept for later.
    dispatcher->gameObject().SetActive(false);
    Tap({150, 150});
    Key(engine::Key::Enter);
    EXPECT_EQ(clicks, 0);
    dispatcher->gameObject().SetActive(true);
    Touch(InputEvent::Kind::TouchDown, {150, 150});
    dispatcher->gameObject().SetActive(false);  // the press is cut off
    // This release comes while the dispatcher is off. Had the press been remembered, the button
    // would be left waiting for an end that had already passed.
    Touch(InputEvent::Kind::TouchUp, {150, 150});
    dispatcher->gameObject().SetActive(true);
    // A frame with the dispatcher on again, so that a click held back until now would show.
    StepFrame();
    EXPECT_EQ(clicks, 0);
    // Dropping the press must also take off the pressed tint, or the button would look held down
    // for good.
    EXPECT_EQ(button.colors.normal, button.gameObject().GetComponent<engine::ui::Image>()->color());
}

TEST_F(EventSystemTest, KeysAndPadMoveAVisibleFocusAndPressOnRelease) {
    int left = 0, right = 0, down = 0;
    auto& l = MakeButton("left", {100, 100}, &left);
    auto& r = MakeButton("right", {600, 100}, &right);
    auto& d = MakeButton("down", {100, 500}, &down);
    // The second of the three made, so its getting the focus comes from this flag and not from the
    // order of making.
    r.preferredFocus = true;
    StepFrame();
    Key(engine::Key::Down);  // the first key only shows the focus, on the preferred control
    EXPECT_EQ(dispatcher->selected(), &r);
    EXPECT_TRUE(r.focused());
    EXPECT_EQ(r.gameObject().GetComponent<engine::ui::Image>()->color(), r.colors.highlighted);
    // From the centre of "right", {700, 150}, "left" lies 500 away straight along. "down" is also
    // within sixty degrees, at -500 and 400, but about 640 away, so the nearer one wins.
    Key(engine::Key::Left);
    EXPECT_EQ(dispatcher->selected(), &l);
    EXPECT_FALSE(r.focused());
    Pad(engine::PadButton::DpadDown);
    EXPECT_EQ(dispatcher->selected(), &d);
    // "down" was made last, so going on from it wraps to the first.
    Key(engine::Key::Tab);  // Tab goes round in the order the controls were made
    EXPECT_EQ(dispatcher->selected(), &l);

    // The two halves of the key are queued by hand, because Key would run both and hide that the
    // click waits for the release.
    engine().input().Queue(InputEvent::OfKey(InputEvent::Kind::KeyDown, engine::Key::Enter));
    StepFrame();
    EXPECT_EQ(left, 0);  // not yet
    engine().input().Queue(InputEvent::OfKey(InputEvent::Kind::KeyUp, engine::Key::Enter));
    StepFrame();
    EXPECT_EQ(left, 1);
    Pad(engine::PadButton::A);
    // The pad's A presses the focused control just as Enter does, so the same counter goes up.
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right + down, 0);
}

TEST_F(EventSystemTest, AReleaseWhosePressWasNotSeenPressesNothing) {
    int clicks = 0;
    auto& b = MakeButton("b", {100, 100}, &clicks);
    // Hidden before the key goes down, so there is nothing for the press to be tied to.
    b.gameObject().SetActive(false);
    StepFrame();
    // Enter goes down while nothing can be pressed (a narration, say), and comes up after a
    // button has appeared.
    engine().input().Queue(InputEvent::OfKey(InputEvent::Kind::KeyDown, engine::Key::Enter));
    StepFrame();
    b.gameObject().SetActive(true);
    engine().input().Queue(InputEvent::OfKey(InputEvent::Kind::KeyUp, engine::Key::Enter));
    StepFrame();
    // The release alone is not enough: the button was not there when Enter went down, so its
    // appearing before the key came up gives no click.
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, EscapeAndPadBCancel) {
    int cancels = 0;
    dispatcher->onCancel.AddListener([&] { ++cancels; });
    Key(engine::Key::Escape);
    Pad(engine::PadButton::B);
    // There is no control in the scene, so cancelling needs no focus. A key or pad press brings a
    // down and an up but counts once, which makes two in all.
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
        // Screen y runs up and canvas y down. At 960 by 860 the 1920 by 1080 canvas is halved to
        // 960 by 540, leaving (860 - 540) / 2 = 160 for each bar, so screen y 160 is the canvas's
        // bottom edge, 1080. At 1280 by 720 the scale is two thirds: 640 becomes 960 and 360
        // becomes 540.
        Vector2 at = engine::ui::EventSystem::ScreenToCanvas(c.screen, c.width, c.height);
        // A small tolerance, since the scale is not always exact in floating point. The size is
        // printed to tell which case failed.
        EXPECT_NEAR(at.x, c.canvas.x, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(at.y, c.canvas.y, 1e-3) << c.width << "x" << c.height;
    }
}

// A mouse resting over a control lights it as a focus would; it goes off when the mouse
// moves away or leaves, is pressed, or input is blocked; a control that cannot be used
// never lights.
TEST_F(EventSystemTest, AControlUnderARestingMouseLightsUp) {
    int clicks = 0;
    auto& button = MakeButton("b", {100, 100}, &clicks);
    auto& off = MakeButton("off", {500, 100}, &clicks);
    off.set_interactable(false);
    StepFrame();
    auto hover = [&](Vector2 canvasPoint) {
        // Hovering is its own kind of event, sent by the mouse device with no button down, so it
        // starts no press.
        engine().input().Queue(InputEvent::OfTouch(
            InputEvent::Kind::PointerHover, {PointerId::kMouseDevice, 0}, Screen(canvasPoint)));
        StepFrame();
    };
    auto* face = button.gameObject().GetComponent<engine::ui::Image>();
    // Read from the image before any hover, so the later checks compare with what was really
    // shown.
    const engine::Color normal = face->color();
    hover({150, 150});
    EXPECT_TRUE(button.hovered());
    EXPECT_EQ(face->color(), button.colors.highlighted);
    hover({800, 800});
    EXPECT_FALSE(button.hovered());
    EXPECT_EQ(face->color(), normal);
    // Inside "off", which covers x 500 to 700. It cannot be used, so the mouse over it changes
    // nothing.
    hover({550, 150});
    EXPECT_FALSE(off.hovered());
    hover({150, 150});
    // Leaving carries no position, so the hover has to be cleared without a new point to test.
    engine().input().Queue(InputEvent{InputEvent::Kind::PointerLeft});
    StepFrame();
    EXPECT_FALSE(button.hovered());
    hover({150, 150});
    // The press comes from another pointer than the mouse that hovers, and still puts the hover
    // out.
    Touch(InputEvent::Kind::TouchDown, {150, 150});
    EXPECT_FALSE(button.hovered()) << "pressed, it shows pressed";
    Touch(InputEvent::Kind::TouchUp, {150, 150});
    EXPECT_EQ(clicks, 1);
    hover({150, 150});
    ASSERT_TRUE(button.hovered());
    dispatcher->gameObject().SetActive(false);
    // Checked with no frame in between: switching the dispatcher off must clear the hover at once,
    // as it will not get another turn to do so.
    EXPECT_FALSE(button.hovered());
    EXPECT_EQ(face->color(), normal);
    EXPECT_EQ(clicks, 1) << "hovering presses nothing";
}

TEST_F(EventSystemTest, ArrowsGoToTheNearestControlWithinSixtyDegreesOfTheirWayElseOnThatSide) {
    // Each case on a canvas of its own, shown alone: from a control at the centre, a key, the
    // others by their offset from it, and which of them takes the focus (-1: it stays).
    struct Case {
        // Names the case's canvas and is printed on failure.
        const char* name;
        engine::Key key;
        std::vector<Vector2> others;
        // An index into others, so the order in which the offsets are listed matters.
        int expected;
    };
    // A near control 66 degrees off the way (25 along, 55 aside) loses to one within sixty.
    const Case cases[] = {
        {"right", engine::Key::Right, {{300, 0}, {25, 55}, {-100, 0}}, 0},
        {"left", engine::Key::Left, {{-300, 0}, {-25, 55}, {100, 0}}, 0},
        {"up", engine::Key::Up, {{0, -300}, {55, -25}, {0, 100}}, 0},
        {"down", engine::Key::Down, {{0, 300}, {55, 25}, {0, -100}}, 0},
        {"nearer beats straighter", engine::Key::Right, {{300, 0}, {120, 60}}, 1},
        {"nothing that way", engine::Key::Left, {{300, 0}, {0, 300}}, -1},
        // With nothing within sixty degrees, whatever lies on that side, nearest and straightest
        // first: the end of a column goes on to the next one.
        {"the next column", engine::Key::Down, {{400, 60}, {0, -100}}, 0},
        {"nearest on that side", engine::Key::Up, {{300, -40}, {-120, -10}, {0, 100}}, 1},
    };
    const Vector2 at{960, 540};
    engine::GameObject* shown = canvas;
    for (const Case& c : cases) {
        // The last case's canvas is hidden first. Keys look through the live controls of more than
        // one canvas, so buttons left over from it would compete for the focus.
        shown->SetActive(false);
        shown = &ui_testing::MakeCanvas(scene(), c.name);
        auto& from = ButtonAt("from", at, nullptr, shown);
        std::vector<engine::ui::Button*> others;
        // Buttons are made in the order of the offsets, which keeps expected a valid index into
        // both lists. For "nearer beats straighter", {120, 60} is about 27 degrees off and 134
        // away, so it beats {300, 0} at 300.
        for (Vector2 offset : c.others)
            others.push_back(&ButtonAt("other", at + offset, nullptr, shown));
        StepFrame();
        // Selecting in code also shows the focus, so the next key moves it. Otherwise the first
        // key would be spent on showing it.
        dispatcher->SetSelected(&from);
        Key(c.key);
        EXPECT_EQ(dispatcher->selected(),
                  c.expected < 0 ? &from : others[static_cast<size_t>(c.expected)])
            << c.name;
    }
}

TEST_F(EventSystemTest, KeysSkipWhatCannotBeUsedAndTabGoesRound) {
    auto& first = ButtonAt("first", {200, 500});
    auto& off = ButtonAt("not interactable", {400, 500});
    auto& steered = ButtonAt("not navigable", {600, 500});
    auto& last = ButtonAt("last", {800, 500});
    engine::GameObject& hidden = ui_testing::MakeCanvas(scene(), "Hidden");
    // Its centre is {460, 600}: from "first" that is 260 to the right and 100 down, about 21
    // degrees off and nearer than "last". It would win the move to the right if hidden canvases
    // were not skipped.
    engine::GameObject& o =
        ui_testing::MakeElement(hidden, "under a hidden canvas", {440, 580}, {40, 40});
    auto& unseen = o.AddComponent<engine::ui::Button>();
    // Only the canvas component is switched off. The object and the button stay active, so the
    // canvas's own state has to be looked at too.
    hidden.GetComponent<engine::ui::Canvas>()->set_enabled(false);
    off.set_interactable(false);
    steered.navigable = false;
    StepFrame();
    dispatcher->SetSelected(&first);
    Key(engine::Key::Right);
    // Two nearer controls on the same line are passed over, one not interactable and one not
    // navigable, as well as the unseen one.
    EXPECT_EQ(dispatcher->selected(), &last);
    Key(engine::Key::Tab);  // the last goes round to the first
    EXPECT_EQ(dispatcher->selected(), &first);
    Key(engine::Key::Tab);
    EXPECT_EQ(dispatcher->selected(), &last);
    dispatcher->SetSelected(&unseen);
    // Choosing a control that cannot be used clears the focus; it does not leave it on "last",
    // which had it until now.
    EXPECT_EQ(dispatcher->selected(), nullptr);
    // A focused control that stops being usable loses the focus.
    dispatcher->SetSelected(&first);
    first.set_interactable(false);
    // The loss is looked for after a frame, not straight after the control is made unusable.
    StepFrame();
    EXPECT_EQ(dispatcher->selected(), nullptr);
    EXPECT_FALSE(first.focused());
}

TEST_F(EventSystemTest, ATapHidesTheFocusAndTheNextKeyOnlyShowsIt) {
    int clicks = 0;
    auto& a = ButtonAt("a", {200, 500});
    auto& b = ButtonAt("b", {600, 500}, &clicks);
    ButtonAt("c", {1000, 500});
    StepFrame();
    dispatcher->SetSelected(&a);
    // The tap clicks "b" but does not give it the focus. "a" stays the selected control, merely no
    // longer shown as such.
    Tap({600, 500});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(dispatcher->focusVisible());
    EXPECT_FALSE(a.focused());
    EXPECT_EQ(a.gameObject().GetComponent<engine::ui::Image>()->color(), a.colors.normal);
    Key(engine::Key::Right);  // shows the focus where it was, moves nothing
    EXPECT_EQ(dispatcher->selected(), &a);
    EXPECT_TRUE(dispatcher->focusVisible());
    Key(engine::Key::Right);
    EXPECT_EQ(dispatcher->selected(), &b);
    // The focus is on "b" here. Going on from it, Tab would reach "c"; the tap is what makes it
    // start from the first again.
    Tap({200, 500});
    Key(engine::Key::Tab);  // after a tap Tab starts again from the first
    EXPECT_EQ(dispatcher->selected(), &a);
    Tap({200, 500});
    // Enter shows the focus again as it goes down.
    engine().input().Queue(InputEvent::OfKey(InputEvent::Kind::KeyDown, engine::Key::Enter));
    StepFrame();
    // Checked before Enter is released, so it is the key going down that shows the focus.
    EXPECT_TRUE(dispatcher->focusVisible());
    EXPECT_TRUE(a.focused());
    engine().input().Queue(InputEvent::OfKey(InputEvent::Kind::KeyUp, engine::Key::Enter));
    StepFrame();
}

TEST_F(EventSystemTest, TheNewestDispatcherIsCurrentUntilItGoes) {
    EXPECT_EQ(engine::ui::EventSystem::current(), dispatcher);
    auto& second = scene().CreateObject("Second").AddComponent<engine::ui::EventSystem>();
    EXPECT_EQ(engine::ui::EventSystem::current(), &second);
    scene().Destroy(dispatcher->gameObject());  // the older one going leaves the newer
    // The component is going with its object, so the fixture's pointer is dropped before anyone
    // can use it.
    dispatcher = nullptr;
    StepFrame();
    EXPECT_EQ(engine::ui::EventSystem::current(), &second);
    scene().Destroy(second.gameObject());
    StepFrame();
    // With both gone there is no current dispatcher, so callers of current() have to be ready for
    // null.
    EXPECT_EQ(engine::ui::EventSystem::current(), nullptr);
}

TEST_F(EventSystemTest, OnlyThePressingFingerEndsItsPressAndACanceledTouchMakesNoClick) {
    int clicks = 0, others = 0;
    MakeButton("b", {100, 100}, &clicks);
    MakeButton("other", {800, 100}, &others);
    StepFrame();
    Touch(InputEvent::Kind::TouchDown, {150, 150}, 1);
    // The first finger still holds "b", so this one starts no press on "other", and its release
    // neither clicks there nor ends the press on "b".
    Touch(InputEvent::Kind::TouchDown, {850, 150}, 2);  // a second finger while pressed
    Touch(InputEvent::Kind::TouchUp, {850, 150}, 2);
    EXPECT_EQ(clicks + others, 0);
    Touch(InputEvent::Kind::TouchUp, {150, 150}, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(others, 0);
    Touch(InputEvent::Kind::TouchDown, {150, 150});
    // At the very point of the press, where an ordinary release would click. The kind of event
    // alone makes the difference.
    Touch(InputEvent::Kind::TouchCancel, {150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TapsPassThroughWhatTakesNoPointerToTheControlBelow) {
    int clicks = 0;
    MakeButton("b", {100, 100}, &clicks);
    engine::GameObject& veil = ui_testing::MakeElement(*canvas, "veil", {0, 0}, {1920, 1080});
    // A drag area with no callbacks set still takes the pointer, so it blocks the button under it
    // by merely being there.
    auto& veilArea = veil.AddComponent<engine::ui::DragArea>();
    StepFrame();
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);  // the veil is on top
    veilArea.raycastTarget = false;
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    veilArea.raycastTarget = true;
    veil.SetActive(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 2);
    // A canvas made later lies over the first.
    veil.SetActive(true);
    // The veil is shown again but lets touches through, so only the cover on the newer canvas can
    // stop the tap that follows.
    veilArea.raycastTarget = false;
    engine::GameObject& over = ui_testing::MakeCanvas(scene(), "Over");
    // Reaches from {0, 0} to {400, 400}, which takes in {150, 150}.
    ui_testing::MakeElement(over, "cover", {0, 0}, {400, 400}).AddComponent<engine::ui::DragArea>();
    StepFrame();
    Tap({150, 150});
    EXPECT_EQ(clicks, 2);
}

// Adds nothing to the fixture; it gives the control tests a suite name of their own with the same
// canvas, dispatcher and helpers.
class UiControlsTest : public EventSystemTest {};

TEST_F(UiControlsTest, SlidersKeepTheirRangeAndWholeNumbersAndNotifyOnlyOnChange) {
    engine::GameObject& o = ui_testing::MakeElement(*canvas, "s", {100, 100}, {400, 40});
    auto& slider = o.AddComponent<engine::ui::Slider>();
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider.SetRange(0, 32, true);
    // Rounded to 12, and the listener is given the rounded value, not 12.4.
    slider.set_value(12.4f);
    slider.set_value(12.2f);  // still 12: no event
    // Past the end, so it is held at 32. The silent change to 3 after it leaves no third entry in
    // the list.
    slider.set_value(99);
    slider.SetValueWithoutNotify(3);
    EXPECT_EQ(seen, (std::vector<float>{12, 32}));
    EXPECT_EQ(slider.value(), 3);
    StepFrame();
    // The slider runs from x 100 to 500: (200 - 100) / 400 is 0.25, and a quarter of 32 is 8.
    Tap({200, 120});  // a quarter of the way along
    EXPECT_EQ(slider.value(), 8);
    slider.SetRange(0, 2, false);
    Touch(InputEvent::Kind::TouchDown, {100, 120});
    // (400 - 100) / 400 is 0.75, which on a range of 0 to 2 is 1.5. With whole numbers off it is
    // not rounded.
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
    // Its centre is at y 120, the same as the slider's, so Right would move the focus there if the
    // slider did not take the key for itself.
    MakeButton("right", {900, 70}, &other);  // level with the slider
    StepFrame();
    dispatcher->SetSelected(&slider);
    Key(engine::Key::Right);
    Key(engine::Key::Right);
    Key(engine::Key::Left);
    // 16 with two steps up and one down, a step being 1 when the slider keeps whole numbers.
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
    // The mark is an object of its own that the toggle shows and hides. It may be set after the
    // toggle is added, and the frame below brings it into line with the state.
    toggle.checkmark = &mark;
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    StepFrame();
    EXPECT_FALSE(mark.activeSelf());
    Tap({120, 120});
    EXPECT_TRUE(mark.activeSelf());
    // Sends no event but must still hide the mark: the display follows the state, not the
    // listeners.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(mark.activeSelf());
    dispatcher->SetSelected(&toggle);
    Key(engine::Key::Space);
    // Both changes heard were to on: the tap, and then Space after the silent switch back to off.
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    toggle.set_interactable(false);
    Tap({120, 120});
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(UiControlsTest, AFreeSliderStepsATwentiethOfItsRangeAndOnlyLeftAndRightAreItsOwn) {
    engine::GameObject& o = ui_testing::MakeElement(*canvas, "s", {100, 100}, {400, 40});
    auto& slider = o.AddComponent<engine::ui::Slider>();
    // The range is 4 wide, so a twentieth is 0.2: from 1 one step right gives 1.2, and two steps
    // left give 0.8.
    slider.SetRange(-1, 3, false);
    slider.SetValueWithoutNotify(1);
    auto& below = ButtonAt("below", {300, 400});
    ButtonAt("beside", {700, 120});
    // With "beside" this puts a control on either side of the slider, so a Left or Right that
    // slipped through would show as a moved focus.
    ButtonAt("before", {40, 120});
    StepFrame();
    dispatcher->SetSelected(&slider);
    Key(engine::Key::Right);  // the slider's own: the focus stays
    EXPECT_FLOAT_EQ(slider.value(), 1.2f);
    EXPECT_EQ(dispatcher->selected(), &slider);
    Key(engine::Key::Left);
    Key(engine::Key::Left);
    EXPECT_FLOAT_EQ(slider.value(), 0.8f);
    EXPECT_EQ(dispatcher->selected(), &slider);
    Key(engine::Key::Down);  // not the slider's: the focus moves
    EXPECT_EQ(dispatcher->selected(), &below);
    EXPECT_FLOAT_EQ(slider.value(), 0.8f);
    // Called directly on a slider that cannot be used, a step is taken and changes nothing.
    slider.set_interactable(false);
    // The result says whether the control claims the direction, not whether the value changed.
    // Left and Right are a slider's own even when it is unusable; Up is not.
    EXPECT_TRUE(slider.OnMove(engine::ui::MoveDirection::Right));
    EXPECT_FALSE(slider.OnMove(engine::ui::MoveDirection::Up));
    EXPECT_FLOAT_EQ(slider.value(), 0.8f);
}

TEST_F(UiControlsTest, ASliderPutsABackwardRangeRightAndReadsNaNAsItsLowest) {
    engine::GameObject& o = ui_testing::MakeElement(*canvas, "s", {100, 100}, {400, 40});
    auto& slider = o.AddComponent<engine::ui::Slider>();
    slider.SetRange(10, 2, false);
    EXPECT_EQ(slider.minValue(), 2);
    EXPECT_EQ(slider.maxValue(), 10);
    EXPECT_EQ(slider.value(), 2);  // the old value was below the new range
    slider.set_value(8);
    // (8 - 2) / (10 - 2) is 0.75, measured from the low end after the two ends were swapped.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.75f);
    // NaN compares false with everything, so plain comparisons with the two ends would let it
    // through. It has to be caught on its own.
    slider.set_value(std::nanf(""));
    EXPECT_EQ(slider.value(), 2);
    slider.SetRange(4, 4, true);  // an empty range: the value is its one point
    EXPECT_EQ(slider.value(), 4);
    // Here the share would be 0 divided by 0, so it is defined as 0 and not left as NaN.
    EXPECT_EQ(slider.normalizedValue(), 0);
}

TEST_F(UiControlsTest, ASlidersFillAndHandleFollowItsValue) {
    engine::GameObject& o = ui_testing::MakeElement(*canvas, "s", {100, 100}, {400, 40});
    auto& fill =
        ui_testing::MakeElement(o, "fill", {0, 0}, {400, 40}).AddComponent<engine::ui::Image>();
    auto& handle = *ui_testing::MakeElement(o, "handle", {0, 0}, {20, 40})
                        .GetComponent<engine::ui::RectTransform>();
    auto& slider = o.AddComponent<engine::ui::Slider>();
    slider.SetRange(0, 10, true);
    slider.SetValueWithoutNotify(4);
    // Given after the value, as a builder does: shown once the slider is enabled.
    slider.fillImage = &fill;
    slider.handle = &handle;
    // The fill and the handle are plain fields, and giving them redraws nothing. Switching the
    // slider off and on makes it bring them up to date.
    slider.set_enabled(false);
    slider.set_enabled(true);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.4f);
    // The handle is moved by its anchor, as a share of its parent's width, so it takes the same
    // 0.4 as the fill.
    EXPECT_FLOAT_EQ(handle.anchor().x, 0.4f);
    slider.set_value(10);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1);
    EXPECT_FLOAT_EQ(handle.anchor().x, 1);
    slider.SetRange(0, 20, true);
    // The value is still 10; the new range alone turns the share into 10 / 20. The fill must be
    // redrawn on a change of range as well as of value.
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.5f);
}

TEST_F(UiControlsTest, ADragPastEitherEndOfASliderGivesThatEnd) {
    engine::GameObject& o = ui_testing::MakeElement(*canvas, "s", {100, 100}, {400, 40});
    auto& slider = o.AddComponent<engine::ui::Slider>();
    slider.SetRange(0, 8, true);
    StepFrame();
    Touch(InputEvent::Kind::TouchDown, {300, 120});
    // (300 - 100) / 400 is a half, and half of 8 is 4. The press sets the value at once, without
    // waiting for a move or a release.
    EXPECT_EQ(slider.value(), 4);
    // Left of the slider's start at x 100. The drag goes on outside its box, and the share is held
    // between 0 and 1.
    Touch(InputEvent::Kind::TouchMove, {20, 120});
    EXPECT_EQ(slider.value(), 0);
    Touch(InputEvent::Kind::TouchMove, {900, 120});
    EXPECT_EQ(slider.value(), 8);
    Touch(InputEvent::Kind::TouchUp, {900, 120});
}

// A range that starts above 0: a quarter of the way along is a quarter of the way from its low end.
TEST_F(UiControlsTest, APressAlongASliderIsThatShareOfItsRangeFromItsLowEnd) {
    engine::GameObject& o = ui_testing::MakeElement(*canvas, "s", {100, 100}, {400, 40});
    auto& slider = o.AddComponent<engine::ui::Slider>();
    slider.SetRange(10, 18, false);
    StepFrame();
    Touch(InputEvent::Kind::TouchDown, {200, 120});
    // 10 + 0.25 * 8 is 12. Leaving out the low end would give 2, which a range from 0 could not
    // reveal.
    EXPECT_FLOAT_EQ(slider.value(), 12);
    Touch(InputEvent::Kind::TouchUp, {200, 120});
}

TEST_F(UiControlsTest, AnUnusableSliderIgnoresPressAndDrag) {
    engine::GameObject& o = ui_testing::MakeElement(*canvas, "s", {100, 100}, {400, 40});
    auto& slider = o.AddComponent<engine::ui::Slider>();
    slider.SetRange(0, 8, true);
    slider.SetValueWithoutNotify(2);
    slider.set_interactable(false);
    StepFrame();
    // On a usable slider this press would give 6 and the move after it 8, so a value still at 2
    // shows that both were ignored.
    Touch(InputEvent::Kind::TouchDown, {400, 120});
    Touch(InputEvent::Kind::TouchMove, {480, 120});
    Touch(InputEvent::Kind::TouchUp, {480, 120});
    EXPECT_EQ(slider.value(), 2);
}

TEST_F(UiControlsTest, AToggleShowsItsStateFromTheStartAndNotifiesOnlyOnChange) {
    engine::GameObject& o = ui_testing::MakeElement(*canvas, "t", {100, 100}, {80, 80});
    engine::GameObject& mark = ui_testing::MakeElement(o, "mark", {10, 10}, {60, 60});
    auto& toggle = o.AddComponent<engine::ui::Toggle>();
    toggle.SetIsOnWithoutNotify(true);  // before its mark is given, as a builder does
    toggle.checkmark = &mark;
    // Put in the wrong state on purpose, so the check after the frame can pass only if the toggle
    // itself shows the mark.
    mark.SetActive(false);
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    StepFrame();
    EXPECT_TRUE(mark.activeSelf());
    toggle.set_isOn(true);
    EXPECT_TRUE(seen.empty());
    toggle.SetIsOnWithoutNotify(false);
    // Wrong again, this time against a toggle that is off. Switching the object off and on must
    // set the mark right.
    mark.SetActive(true);
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_FALSE(mark.activeSelf());
    toggle.set_interactable(false);
    // Called directly, past the dispatcher, so the toggle itself has to refuse when it is not
    // interactable.
    toggle.OnSubmit();
    EXPECT_FALSE(toggle.isOn());
    EXPECT_TRUE(seen.empty());
}

TEST_F(UiControlsTest, ColoursGivenWhileAControlIsOffShowWhenItIsOn) {
    engine::GameObject& t = ui_testing::MakeElement(*canvas, "t", {100, 100}, {80, 80});
    auto& toggleImage = t.AddComponent<engine::ui::Image>();
    auto& toggle = t.AddComponent<engine::ui::Toggle>();
    engine::GameObject& s = ui_testing::MakeElement(*canvas, "s", {100, 300}, {400, 40});
    auto& sliderImage = s.AddComponent<engine::ui::Image>();
    auto& slider = s.AddComponent<engine::ui::Slider>();
    StepFrame();
    const engine::Color blue{0, 0, 1, 1};
    // Both are cast to the shared base because a braced list in a range-for needs elements of one
    // type.
    for (engine::ui::Selectable* control : {static_cast<engine::ui::Selectable*>(&toggle),
                                            static_cast<engine::ui::Selectable*>(&slider)}) {
        control->set_enabled(false);
        // A plain field, so changing it repaints nothing by itself. The new colour shows when the
        // control is enabled and tints its graphic again.
        control->colors.normal = blue;
        control->set_enabled(true);
    }
    EXPECT_EQ(toggleImage.color(), blue);
    EXPECT_EQ(sliderImage.color(), blue);
}

TEST_F(UiControlsTest, AControlIsTintedByItsStateOnItsOwnOrAGivenGraphic) {
    int clicks = 0;
    auto& button = MakeButton("b", {100, 100}, &clicks);
    auto* image = button.gameObject().GetComponent<engine::ui::Image>();
    StepFrame();
    EXPECT_EQ(image->color(), button.colors.normal);
    Touch(InputEvent::Kind::TouchDown, {150, 150});
    EXPECT_EQ(image->color(), button.colors.pressed);
    Touch(InputEvent::Kind::TouchUp, {150, 150});
    EXPECT_EQ(image->color(), button.colors.normal);
    dispatcher->SetSelected(&button);
    // The tint follows at once, with no frame between, as it does for the changes of interactable
    // below.
    EXPECT_EQ(image->color(), button.colors.highlighted);
    button.set_interactable(false);
    // The button is still the one selected at this point, so the disabled colour goes before the
    // highlight.
    EXPECT_EQ(image->color(), button.colors.disabled);
    button.set_interactable(true);
    // Switched off and on, it comes back neither focused nor pressed.
    Touch(InputEvent::Kind::TouchDown, {150, 150});
    button.gameObject().SetActive(false);
    button.gameObject().SetActive(true);
    EXPECT_FALSE(button.focused());
    EXPECT_EQ(image->color(), button.colors.normal);
    // Ends the touch begun above. Left open, it could hold up later presses, since one press at a
    // time is followed.
    Touch(InputEvent::Kind::TouchUp, {150, 150});
    // The control alone switched off, its graphic still shown: it shows no focus.
    dispatcher->SetSelected(&button);
    // The image is a separate component and goes on being drawn, so the button has to take its
    // highlight off as it goes.
    button.set_enabled(false);
    EXPECT_EQ(image->color(), button.colors.normal);
    button.set_enabled(true);

    // Another object's graphic, given as the target, is tinted instead.
    engine::GameObject& label = ui_testing::MakeElement(*canvas, "label", {0, 0}, {10, 10});
    auto& labelImage = label.AddComponent<engine::ui::Image>();
    button.targetGraphic = &labelImage;
    // Changing the state makes the button tint again, now on the graphic just given to it.
    button.set_interactable(false);
    EXPECT_EQ(labelImage.color(), button.colors.disabled);
}

TEST_F(UiControlsTest, ACopyOfATemplateControlKeepsItsSettingsAndTintsItsOwnGraphic) {
    // A template is a pattern to copy from, and its button is not to be one the keys can reach.
    // The settings below are chosen so that a copy which lost them would show it.
    engine::GameObject& tpl = scene().CreateTemplate("Control");
    tpl.AddComponent<engine::ui::RectTransform>().Place({0, 0}, {100, 100}, {200, 100});
    tpl.AddComponent<engine::ui::Image>();
    auto& original = tpl.AddComponent<engine::ui::Button>();
    original.colors.normal = {0, 0, 1, 1};
    original.colors.disabled = {1, 0, 0, 1};
    original.navigable = false;
    original.preferredFocus = true;
    original.set_interactable(false);
    engine::GameObject& copy = scene().Instantiate(tpl, canvas);
    auto* button = copy.GetComponent<engine::ui::Button>();
    StepFrame();
    EXPECT_FALSE(button->navigable);
    EXPECT_TRUE(button->preferredFocus);
    EXPECT_FALSE(button->interactable());
    // The copy's own image is looked at. A reference to the graphic carried over unchanged would
    // have tinted the template's.
    EXPECT_EQ(copy.GetComponent<engine::ui::Image>()->color(), original.colors.disabled);
    button->set_interactable(true);
    EXPECT_EQ(copy.GetComponent<engine::ui::Image>()->color(), original.colors.normal);
    // The copy is usable now, but the template keeps its disabled colour, so the two share neither
    // state nor graphic.
    EXPECT_EQ(tpl.GetComponent<engine::ui::Image>()->color(), original.colors.disabled);
    // Only the live copy is among the controls the keys go through.
    const auto& all = engine::ui::Selectable::All();
    EXPECT_NE(std::find(all.begin(), all.end(), button), all.end());
    scene().Destroy(copy);
    StepFrame();
    // The button is gone by now; its address is only compared, never followed.
    EXPECT_EQ(std::find(all.begin(), all.end(), button), all.end());
}

}  // namespace
