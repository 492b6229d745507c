// The end of a frame rebuilds the meshes of the elements under the drawn canvases that changed,
// whatever made them change or brought them there, and leaves the others alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "ui_scene.h"

namespace {

using engine::GameObject;

// Counts its builds; its mesh is nothing.
class CountedGraphic : public engine::ui::Graphic {
  public:
    // Grows by one for each PopulateMesh call, so a test can tell one rebuild from two as well as
    // from none.
    int builds = 0;

  protected:
    void PopulateMesh(engine::ui::MeshBuilder& /*mesh*/) override { ++builds; }
};

// Builds elements under a given parent, which may lie inside or outside a canvas, each with a
// counted graphic on it.
class CanvasRebuildTest : public testing_support::EngineTest {
  protected:
    CountedGraphic& AddGraphic(GameObject& parent, const std::string& name) {
        GameObject& object = ui_testing::MakeElement(parent, name, {0, 0}, {10, 10});
        return object.AddComponent<CountedGraphic>();
    }
};

// One scene serves all cases in turn, so counts add up and each case is judged by the difference
// it makes. The bystander sits under the same canvas but outside the panel, and must never be
// rebuilt after its first frame.
TEST_F(CanvasRebuildTest, WhatChangedIsRebuiltAtTheFrameEndAndNothingElse) {
    GameObject& canvasObject = ui_testing::MakeCanvas(scene());
    auto& canvas = *canvasObject.GetComponent<engine::ui::Canvas>();
    GameObject& panel = ui_testing::MakeElement(canvasObject, "panel", {0, 0}, {100, 100});
    CountedGraphic& shown = AddGraphic(panel, "shown");
    CountedGraphic& bystander = AddGraphic(canvasObject, "bystander");
    // Built while outside every canvas, then brought in.
    GameObject& outside = scene().CreateObject("outside");
    // Under a plain object no canvas reaches it, so its count stays 0 until a case moves it below
    // the canvas.
    CountedGraphic& stray = AddGraphic(outside, "stray");
    StepFrame();
    ASSERT_EQ(shown.builds, 1);
    ASSERT_EQ(bystander.builds, 1);
    ASSERT_EQ(stray.builds, 0) << "outside every canvas";

    struct Case {
        const char* what;
        std::function<void()> change;
        // Undone after the frame that must not rebuild yet, when there is one.
        std::function<void()> thenRestore;
        // The one graphic whose count must rise, by exactly one, over the whole case. The others
        // must keep theirs.
        CountedGraphic* rebuilt;
    };
    // Order matters, because changes persist from case to case. Once stray has moved under the
    // canvas it stays there, beside the panel and not inside it, so the layout case that follows
    // must rebuild shown and leave stray alone.
    const std::vector<Case> cases = {
        {"a new colour", [&] { shown.set_color(engine::Color::Black()); }, nullptr, &shown},
        {"marked dirty", [&] { shown.SetVerticesDirty(); }, nullptr, &shown},
        {"its object switched off", [&] { shown.gameObject().SetActive(false); },
         [&] { shown.gameObject().SetActive(true); }, &shown},
        {"its parent switched off", [&] { panel.SetActive(false); }, [&] { panel.SetActive(true); },
         &shown},
        {"itself disabled", [&] { shown.set_enabled(false); }, [&] { shown.set_enabled(true); },
         &shown},
        {"changed, then disabled in the same frame",
         [&] {
             shown.set_color(engine::Color::Clear());
             shown.set_enabled(false);
         },
         [&] { shown.set_enabled(true); }, &shown},
        {"changed while its canvas was disabled",
         [&] {
             canvas.set_enabled(false);
             shown.set_color(engine::Color::White());
         },
         [&] { canvas.set_enabled(true); }, &shown},
        {"changed while outside, then moved in", [&] { stray.SetVerticesDirty(); },
         [&] { stray.gameObject().SetParent(&canvasObject); }, &stray},
        {"a layout above it changed",
         [&] {
             panel.GetComponent<engine::ui::RectTransform>()->set_size({50, 50});
         },
         nullptr, &shown},
    };
    for (const Case& k : cases) {
        const int shownBefore = shown.builds, strayBefore = stray.builds;
        const int bystanderBefore = bystander.builds;
        k.change();
        // An empty function means the change is drawn at once and one frame is enough. Otherwise a
        // frame passes with the element not drawn, the counts must stand still, and only then is
        // it brought back.
        if (k.thenRestore) {
            StepFrame();
            EXPECT_EQ(shown.builds, shownBefore) << k.what << ": not drawn, so not built";
            EXPECT_EQ(stray.builds, strayBefore) << k.what << ": not drawn, so not built";
            k.thenRestore();
        }
        StepFrame();
        // Changing and restoring may both call for a rebuild, yet together they must cost one
        // build: from a count of 4, say, shown goes to 5 and not 6.
        EXPECT_EQ(shown.builds, shownBefore + (k.rebuilt == &shown ? 1 : 0)) << k.what;
        EXPECT_EQ(stray.builds, strayBefore + (k.rebuilt == &stray ? 1 : 0)) << k.what;
        EXPECT_EQ(bystander.builds, bystanderBefore) << k.what;
        EXPECT_FALSE(k.rebuilt->NeedsRebuild()) << k.what;
        // A second frame with nothing changed shows that the rebuild request was used up, since a
        // request left standing would build again here.
        StepFrame();
        EXPECT_EQ(k.rebuilt->builds, (k.rebuilt == &shown ? shownBefore : strayBefore) + 1)
            << k.what << ": a frame without changes builds nothing";
    }
}

TEST_F(CanvasRebuildTest, TheGraphicAfterADestroyedOneIsBuiltInItsPlace) {
    GameObject& canvasObject = ui_testing::MakeCanvas(scene());
    GameObject& element = ui_testing::MakeElement(canvasObject, "element", {0, 0}, {10, 10});
    auto& first = element.AddComponent<CountedGraphic>();
    auto& second = element.AddComponent<CountedGraphic>();
    // Two frames, to show that second is passed over for good while first is there, and not merely
    // built a frame later.
    StepFrames(2);
    ASSERT_EQ(first.builds, 1);
    ASSERT_EQ(second.builds, 0) << "an object's first graphic is the one built and drawn";

    scene().Destroy(first);
    // Within this one frame first is removed and second takes over its place and is built, so the
    // element is not left without a mesh for a frame. The step after it shows that the takeover
    // builds once.
    StepFrame();
    EXPECT_EQ(second.builds, 1);
    StepFrame();
    EXPECT_EQ(second.builds, 1);
}

TEST_F(CanvasRebuildTest, ANewTextIsLaidOutByTheFrameEnd) {
    GameObject& canvasObject = ui_testing::MakeCanvas(scene());
    // The canvas has already been through a frame when the text arrives, so the text has to be
    // picked up as a newcomer.
    StepFrame();
    engine::ui::Text& text = ui_testing::MakeText(canvasObject, "微光", {0, 0}, {400, 100});
    StepFrame();
    EXPECT_FALSE(text.NeedsRebuild());
    text.set_text("光");
    // set_text marks the text at once, but the layout itself waits for the end of the next frame.
    EXPECT_TRUE(text.NeedsRebuild());
    StepFrame();
    EXPECT_FALSE(text.NeedsRebuild());
}

}  // namespace
