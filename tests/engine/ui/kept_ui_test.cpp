// The UI composed once over an output in memory: a steady frame composes nothing and shows
// the same picture, any change shows in the next frame, and the kept picture laid over a new
// world is what drawing the UI afresh there gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/render/no_frame_buffer.h"
#include "engine/ui/ui.h"
#include "ui_scene.h"

namespace {

using engine::Color;
using namespace ui_testing;

class KeptUiTest : public UiDrawTest {
  protected:
    KeptUiTest() {
        dispatcher = &scene().CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
        canvas = &MakeCanvas(scene());
        title = &MakeText(*canvas, "微光 大雨", {100, 100}, {1200, 200}, 96);
        title->gameObject().AddComponent<engine::ui::Shadow>();
        engine::GameObject& o = MakeElement(*canvas, "Button", {300, 600}, {400, 200});
        o.AddComponent<engine::ui::Image>();
        button = &o.AddComponent<engine::ui::Button>();
        StepFrame();
    }
    ~KeptUiTest() override { ShutDownEngine(); }

    // Draws one frame; returns how many pictures it composed.
    int DrawCounting(engine::Image& frame, Color background = Color::Black()) {
        output().counted.ResetCounts();
        frame = Draw(background);
        return output().counted.picturesMade;
    }

  public:
    engine::ui::EventSystem* dispatcher = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Button* button = nullptr;
};

TEST_F(KeptUiTest, ASteadyFrameComposesNothingAndShowsTheSamePicture) {
    ASSERT_TRUE(OpenOutput(480, 270));
    engine::Image first, second, third;
    EXPECT_EQ(DrawCounting(first), 1);
    EXPECT_GT(InkIn(first, 0, 0, 480, 270), 500);
    EXPECT_EQ(DrawCounting(second), 0);
    StepFrame();
    EXPECT_EQ(DrawCounting(third), 0);
    EXPECT_EQ(second.rgba, first.rgba);
    EXPECT_EQ(third.rgba, first.rgba);
}

TEST_F(KeptUiTest, EveryKindOfChangeShowsInTheNextFrame) {
    struct Case {
        std::string name;
        std::function<void(KeptUiTest&)> change;
    };
    const Case cases[] = {
        {"text", [](KeptUiTest& t) { t.title->set_text("微光 小雨"); }},
        {"colour",
         [](KeptUiTest& t) {
             t.title->set_color({1, 0.2f, 0.2f, 1});
         }},
        {"alpha",
         [](KeptUiTest& t) { t.canvas->AddComponent<engine::ui::FadeGroup>().set_alpha(0.5f); }},
        {"focus", [](KeptUiTest& t) { t.dispatcher->SetSelected(t.button); }},
        {"moved",
         [](KeptUiTest& t) {
             t.title->gameObject().GetComponent<engine::ui::RectTransform>()->Place(
                 {0, 0}, {140, 100}, {1200, 200});
         }},
        {"hidden", [](KeptUiTest& t) { t.title->gameObject().SetActive(false); }},
    };
    // Each change on top of the ones before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenOutput(480, 270));
        engine::Image before, after, again;
        DrawCounting(before);
        c.change(*this);
        StepFrame();
        EXPECT_EQ(DrawCounting(after), 1);
        EXPECT_NE(after.rgba, before.rgba);
        EXPECT_EQ(DrawCounting(again), 0);
        EXPECT_EQ(again.rgba, after.rgba);
        // The changed picture is what a renderer that never kept one draws.
        UiOutput fresh(backend());
        const engine::Image direct = fresh.Draw(scene());
        EXPECT_EQ(direct.rgba, after.rgba);
    }
}

// The kept picture is laid over whatever the world drew under it this frame: over another
// background it is what blending every element there in turn gives, to a level of rounding.
TEST_F(KeptUiTest, TheKeptPictureOverANewWorldIsTheUiDrawnThereAfresh) {
    title->set_color({1, 0.93f, 0.8f, 0.7f});
    canvas->AddComponent<engine::ui::FadeGroup>().set_alpha(0.8f);
    StepFrame();
    ASSERT_TRUE(OpenOutput(480, 270));
    engine::Image kept;
    DrawCounting(kept, {0.1f, 0.1f, 0.1f, 1});
    const Color world{0.7f, 0.3f, 0.5f, 1};
    EXPECT_EQ(DrawCounting(kept, world), 0);
    testing_support::NoFrameBuffer sdlOnly(backend());
    UiOutput blended(sdlOnly);
    const engine::Image theirs = blended.Draw(scene(), world);
    // A picture laid on by the wrong rule (its colours taken as not yet scaled by its alpha)
    // is off by tens of levels at every soft pixel of the glyphs, their outline and shadow.
    EXPECT_TRUE(NearlyTheSame(kept, theirs));
    EXPECT_GT(InkIn(kept, 0, 0, 480, 270, world), 500);
}

}  // namespace
