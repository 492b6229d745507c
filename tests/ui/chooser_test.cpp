// The level chooser: a row of 122 buttons slid along its direction, stopped at both ends,
// gliding on after the finger lifts.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>

#include "core/generic_msg.h"
#include "interface_fixture.h"

namespace {

using engine::Vector2;
using glimmer::UIManager;

class ChooserTest : public testing_support::InterfaceTest {
  protected:
    void OpenChooser() {
        Launch(1);
        ui().panel_choose->SetActive(true);
        ui().InitChoosePanel();
    }
    Vector2 Place(int i) {
        return UIManager::ButtonPlace(*ui().levelsBtns()[static_cast<size_t>(i)]);
    }
    // A drag event whose movement projects to d along the row.
    static engine::ui::PointerEventData Along(float d) {
        engine::ui::PointerEventData data;
        data.delta = UIManager::chooseLevelDir * d;
        return data;
    }
    void Drag(float d) {
        ui().OnChoosePanelDragBegin({});
        ui().OnChoosePanelDrag(Along(d));
    }
};

TEST_F(ChooserTest, TheRowIsMadeOnceNumberedOneToOneHundredTwentyTwo) {
    OpenChooser();
    ui().InitChoosePanel();
    ASSERT_EQ(ui().levelsBtns().size(), 122u);
    EXPECT_EQ(Place(0).x, 0);
    EXPECT_EQ(Place(0).y, 0);
    EXPECT_FLOAT_EQ(Place(121).x, 121 * 240.0f);
    EXPECT_FLOAT_EQ(Place(121).y, -121 * 90.0f);
    auto label = [&](int i) {
        return ui()
            .levelsBtns()[static_cast<size_t>(i)]
            ->GetComponentInChildren<engine::ui::Text>()
            ->text();
    };
    EXPECT_EQ(label(0), "1");
    EXPECT_EQ(label(121), "122");
}

TEST_F(ChooserTest, EachButtonNamesItsLevelAsItsFileDoes) {
    std::ofstream(assets.File("Levels/3.txt")) << "title: 断崖\n" << testing_support::FlatLevel();
    OpenChooser();
    auto name = [&](int i) {
        return ui()
            .levelsBtns()[static_cast<size_t>(i)]
            ->FindChild("LevelName")
            ->GetComponent<engine::ui::Text>()
            ->text();
    };
    EXPECT_EQ(name(0), "t");  // the fixture's levels are all called t
    EXPECT_EQ(name(2), "断崖");
    EXPECT_EQ(name(3), "");  // no file for level 4
}

TEST_F(ChooserTest, DragsStopAtBothEnds) {
    OpenChooser();
    Drag(50);  // the first button is already at the origin
    EXPECT_EQ(Place(0).x, 0);
    EXPECT_EQ(Place(0).y, 0);
    Drag(-1e6f);
    EXPECT_NEAR(Place(121).x, 0, 0.05);
    EXPECT_NEAR(Place(121).y, 0, 0.05);
    EXPECT_NEAR(Place(0).x, -121 * 240.0f, 0.5);
    EXPECT_NEAR(Place(0).y, 121 * 90.0f, 0.5);
    Drag(-10);  // and no further
    EXPECT_NEAR(Place(121).x, 0, 0.05);
    Drag(1e6f);
    EXPECT_NEAR(Place(0).x, 0, 0.05);
    EXPECT_NEAR(Place(0).y, 0, 0.05);
    // Every move keeps the buttons on their line, 240 apart along x.
    EXPECT_NEAR(Place(60).x - Place(59).x, 240, 0.05);
    EXPECT_NEAR(Place(60).y / Place(60).x, -90.0 / 240.0, 1e-4);
}

TEST_F(ChooserTest, TheGlideSlowsTwoPercentAFrameForItsLength) {
    struct Case {
        float speed;
        int frames;
        float distance;
    };
    for (const Case& c : {Case{1, 228, 49.5f}, Case{10, 342, 499.5f}, Case{-1, 228, -49.5f}}) {
        OpenChooser();
        Drag(-240.0f * 60 / UIManager::chooseLevelDir.x);  // the middle, far from either end
        Drag(-c.speed);
        const float before = Place(0).x;
        ui().OnChoosePanelDragEnd({});
        int frames = 0;
        while (ui().gliding() && frames < 1000) {
            StepFrame();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.speed;
        EXPECT_NEAR(before - Place(0).x, c.distance * UIManager::chooseLevelDir.x, 0.6) << c.speed;
    }
}

TEST_F(ChooserTest, NoGlideAfterAStillFingerAndANewDragStopsOne) {
    OpenChooser();
    Drag(-3000);
    Drag(0);
    ui().OnChoosePanelDragEnd({});
    EXPECT_FALSE(ui().gliding());
    Drag(-20);
    ui().OnChoosePanelDragEnd({});
    StepFrames(5);
    ASSERT_TRUE(ui().gliding());
    ui().OnChoosePanelDragBegin({});
    EXPECT_FALSE(ui().gliding());
    const float at = Place(0).x;
    StepFrames(5);
    EXPECT_EQ(Place(0).x, at);
    // A finger that moves back as its drag begins, in one frame, is followed, and the old glide
    // does not carry it on.
    Drag(-20);
    ui().OnChoosePanelDragEnd({});
    StepFrames(5);
    ASSERT_TRUE(ui().gliding());
    Drag(10);
    const float held = Place(0).x;
    StepFrames(5);
    EXPECT_EQ(Place(0).x, held);
    // The glide stops at an end as a drag does.
    Drag(100);  // a glide of about 5000 units, from some 2900 units away
    ui().OnChoosePanelDragEnd({});
    StepFrames(500);
    EXPECT_NEAR(Place(0).x, 0, 0.05);
}

TEST_F(ChooserTest, AFingerDraggedOverTheButtonsSlidesTheRowAndATapStartsALevel) {
    OpenChooser();
    StepFrame();
    // Pressed on button 1 (at the middle of the screen) and dragged left: a drag, no click.
    const Vector2 middle{960, 540};
    const Vector2 screen{middle.x, 1080 - middle.y};
    using Kind = engine::InputEvent::Kind;
    const engine::PointerId finger{engine::PointerId::kScriptDevice, 3};
    engine().input().Queue(engine::InputEvent::OfTouch(Kind::TouchDown, finger, screen));
    StepFrame();
    for (int i = 1; i <= 10; ++i) {
        engine().input().Queue(
            engine::InputEvent::OfTouch(Kind::TouchMove, finger, screen + Vector2{-30.0f * i, 0}));
        StepFrame();
    }
    engine().input().Queue(
        engine::InputEvent::OfTouch(Kind::TouchUp, finger, screen + Vector2{-300, 0}));
    StepFrame();
    EXPECT_LT(Place(0).x, -250);
    StepFrames(400);
    EXPECT_EQ(glimmer::SaveData::Data().levelIndex, 1);  // no level was started

    // Back to the start, then a tap on "1": the opening narration after the fade.
    Drag(1e6f);
    TapAt(middle);
    StepFrames(31);
    EXPECT_EQ(glimmer::SaveData::Data().levelIndex, 1);
    EXPECT_EQ(Narration().rfind("不！", 0), 0u);
    EXPECT_FALSE(Shown("panel_choose"));
}

TEST_F(ChooserTest, TheLastButtonStartsLevelOneHundredTwentyTwoStraightAway) {
    int swears = 0;
    struct Count {
        int* n;
        void On() { ++*n; }
    } count{&swears};
    glimmer::GenericMsg<>::AddReceiver(glimmer::GenericSign::level_swear,
                                       glimmer::MakeHandler(&count, &Count::On));
    OpenChooser();
    Drag(-1e6f);
    StepFrame();
    TapAt({960, 540});
    StepFrames(31);
    glimmer::GenericMsg<>::DelReceiver(glimmer::GenericSign::level_swear,
                                       glimmer::MakeHandler(&count, &Count::On));
    EXPECT_EQ(glimmer::SaveData::Data().levelIndex, 122);
    EXPECT_EQ(swears, 1);
    EXPECT_EQ(Narration(), "");
}

// A finger that stops and rests before it lifts leaves the row where it is; one that lifts
// while still moving sets off a glide.
TEST_F(ChooserTest, AFingerThatRestedBeforeLiftingSetsOffNoGlide) {
    struct Case {
        int restFrames;
        bool glides;
    };
    for (const Case& c : {Case{10, false}, Case{30, false}, Case{2, true}, Case{0, true}}) {
        OpenChooser();
        Drag(-240.0f * 60 / UIManager::chooseLevelDir.x);  // the middle, far from either end
        Drag(-20);
        StepFrames(c.restFrames);
        const float at = Place(0).x;
        ui().OnChoosePanelDragEnd({});
        StepFrames(20);
        EXPECT_EQ(ui().gliding(), c.glides) << c.restFrames;
        if (c.glides) {
            EXPECT_LT(Place(0).x, at - 100) << c.restFrames;
        } else {
            EXPECT_EQ(Place(0).x, at) << c.restFrames;
        }
    }
}

engine::ui::UiRect CanvasRect(const engine::GameObject& o) {
    const engine::ui::UiFrame f = engine::ui::UiFrame::Of(o);
    const Vector2 a = f.ToCanvas({f.rect.x, f.rect.y});
    const Vector2 b = f.ToCanvas({f.rect.x + f.rect.width, f.rect.y + f.rect.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool Overlap(const engine::ui::UiRect& a, const engine::ui::UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// From one end of the row to the other, no button or its title ever lies under the heading,
// the hint or the way back.
TEST_F(ChooserTest, NothingOverlapsTheHeadingTheHintOrTheWayBackAtAnyScroll) {
    OpenChooser();
    engine::GameObject& panel = Object("panel_choose");
    const engine::ui::UiRect fixed[] = {CanvasRect(*panel.FindChild("Title")),
                                        CanvasRect(*panel.FindChild("Hint")),
                                        CanvasRect(*panel.FindChild("Back"))};
    for (int step = 0; step <= 130; ++step) {
        for (const auto& button : ui().levelsBtns()) {
            for (const engine::GameObject* part : {button.get(), button->FindChild("LevelName")}) {
                const engine::ui::UiRect r = CanvasRect(*part);
                if (r.x > 1920 || r.x + r.width < 0 || r.y > 1080 || r.y + r.height < 0) continue;
                for (const auto& f : fixed) {
                    EXPECT_FALSE(Overlap(r, f))
                        << "at step " << step << ", " << button->FindChild("Number")->name()
                        << " at " << r.x << "," << r.y;
                }
            }
        }
        Drag(-240.0f / UIManager::chooseLevelDir.x);  // one button along
    }
}

// Keys walk the focus along the row and the row follows, so the focused button is always on
// the screen; Enter starts the level it shows.
TEST_F(ChooserTest, TheRowFollowsTheFocusThatKeysMoveAlongIt) {
    OpenChooser();
    StepFrame();
    auto* events = engine::ui::EventSystem::current();
    ASSERT_NE(events, nullptr);
    events->SetSelected(ui().levelsBtns()[0]->GetComponent<engine::ui::Button>());
    for (int i = 1; i < 40; ++i) {
        Tap(engine::Key::Right);
        StepFrames(20);
        ASSERT_EQ(&events->selected()->gameObject(),
                  ui().levelsBtns()[static_cast<size_t>(i)].get());
        const engine::ui::UiRect r = CanvasRect(*ui().levelsBtns()[static_cast<size_t>(i)]);
        EXPECT_GE(r.x, 0) << i;
        EXPECT_LE(r.x + r.width, 1920) << i;
    }
    Tap(engine::Key::Enter);
    StepFrames(70);
    EXPECT_EQ(glimmer::SaveData::Data().levelIndex, 40);
}

}  // namespace
