/*
 * Checks the way from a text's content to its mesh: layout makes one quad per glyph, enabled
 * modifiers on the same object then rewrite the vertices, and the result is kept until something
 * changes. A rebuild happens either when mesh() is asked for or at the end of a frame, so some
 * tests step frames and others just read the mesh. A modifier that counts its calls shows when
 * rebuilds happen, and an allocation counter shows that repeated ones reuse their storage.
 */
#include "engine/ui/text.h"

#include "engine/ui/shadow.h"
#include "support/allocation_counter.h"
#include "support/engine_fixture.h"
#include "ui_scene.h"

namespace {

using engine::Vector2;
using engine::ui::MeshBuilder;
using engine::ui::MeshModifier;
using engine::ui::Text;
using engine::ui::UIVertex;
using testing_support::EngineTest;
using namespace ui_testing;

// Rewrites the stream as a reveal would: hides every glyph after the first few, and counts
// how often it was asked.
class ShowFirstGlyphs : public MeshModifier {
  public:
    explicit ShowFirstGlyphs(int shown) : shown_(shown) {}
    // Takes the mesh as a flat list of triangle corners, changes it and hands it back in place of
    // the old mesh. A glyph is two triangles, so six entries, and glyph n starts at entry 6 * n.
    // With one glyph shown out of three, entries 6 to 17 become transparent; with more shown than
    // there are, the loop does not run.
    void ModifyMesh(MeshBuilder& mesh) override {
        ++calls;
        std::vector<UIVertex> stream;
        mesh.GetUIVertexStream(stream);
        seenStreamSize = static_cast<int>(stream.size());
        for (size_t i = static_cast<size_t>(shown_) * 6; i < stream.size(); ++i)
            stream[i].color.a = 0;
        // The shift is larger than the heights of the rects used here, so a position above 1000
        // can only come from a rewritten mesh.
        for (UIVertex& v : stream) v.position.y += 1000;
        mesh.AddUIVertexTriangleStream(stream);
    }
    int calls = 0;
    int seenStreamSize = 0;

  private:
    int shown_;
};

class TextTest : public EngineTest {};

TEST_F(TextTest, MeshHoldsOneQuadPerGlyphAroundThePivot) {
    engine::GameObject& canvas = MakeCanvas(scene());
    Text& text = MakeText(canvas, "微 光\n<color=#FF0000>雨</color>", {100, 100}, {400, 200});
    const MeshBuilder& mesh = text.mesh();
    // The space, the line feed and the tags get no quad: three glyphs give 3 * 4 vertices and 3 *
    // 6 indices.
    EXPECT_EQ(text.layout().glyphCount(), 3);
    EXPECT_EQ(mesh.currentVertCount(), 12);
    EXPECT_EQ(mesh.currentIndexCount(), 18);
    // Placed with its pivot at its top-left corner, the mesh lies right of and below it.
    for (const UIVertex& v : mesh.vertices()) {
        EXPECT_GE(v.position.x, 0);
        EXPECT_LT(v.position.x, 400);
        EXPECT_GE(v.position.y, 0);
    }
    // Vertex 8 is the first corner of the third glyph, the one inside the colour tag.
    EXPECT_EQ(mesh.vertices()[8].color, (engine::ui::Rgba8{255, 0, 0, 255}));
}

TEST_F(TextTest, ModifierRewritesTheStreamAtEveryRebuildAndOnlyWhileEnabled) {
    engine::GameObject& canvas = MakeCanvas(scene());
    Text& text = MakeText(canvas, "一二三", {0, 0}, {600, 100});
    auto& modifier = text.gameObject().AddComponent<ShowFirstGlyphs>(1);
    StepFrame();
    ASSERT_EQ(modifier.calls, 1);
    EXPECT_EQ(modifier.seenStreamSize, 18);  // six stream entries per glyph
    const MeshBuilder& mesh = text.mesh();
    // The stream repeats the corners that two triangles share, so three glyphs come back as 18
    // vertices instead of 12. Entry 6 is therefore the first corner of the second glyph, which is
    // hidden.
    ASSERT_EQ(mesh.currentVertCount(), 18);
    EXPECT_EQ(mesh.vertices()[0].color.a, 255);
    EXPECT_EQ(mesh.vertices()[6].color.a, 0);
    EXPECT_GT(mesh.vertices()[0].position.y, 1000);

    StepFrames(3);  // nothing changed: no rebuild
    EXPECT_EQ(modifier.calls, 1);
    text.SetVerticesDirty();
    StepFrame();
    EXPECT_EQ(modifier.calls, 2);

    modifier.set_enabled(false);
    StepFrame();
    EXPECT_EQ(modifier.calls, 2);
    EXPECT_EQ(text.mesh().currentVertCount(), 12) << "drawn as laid out again";
    EXPECT_LT(text.mesh().vertices()[0].position.y, 1000);
}

TEST_F(TextTest, NewContentIsRebuiltBeforeItIsDrawnAndTheSameContentIsNot) {
    engine::GameObject& canvas = MakeCanvas(scene());
    Text& text = MakeText(canvas, "一", {0, 0}, {600, 100});
    // Nine is more than the text ever holds, so nothing is hidden and the modifier serves only to
    // count rebuilds.
    auto& modifier = text.gameObject().AddComponent<ShowFirstGlyphs>(9);
    StepFrame();
    text.set_text("一");
    StepFrame();
    EXPECT_EQ(modifier.calls, 1);
    text.set_text("一二");
    EXPECT_TRUE(text.NeedsRebuild());
    StepFrame();  // the end of the frame rebuilds, with no renderer at all
    EXPECT_EQ(modifier.calls, 2);
    EXPECT_EQ(modifier.seenStreamSize, 12);
    EXPECT_FALSE(text.NeedsRebuild());
}

TEST_F(TextTest, ColourAndRectChangesReachTheLayout) {
    engine::GameObject& canvas = MakeCanvas(scene());
    Text& text = MakeText(canvas, "一", {0, 0}, {200, 100});
    text.set_alignment(engine::ui::TextAnchor::UpperRight);
    // Kept as a number, since the mesh is rebuilt below. Text aligned to the right follows the
    // right edge, which moves by 200 when the width goes from 200 to 400 around a pivot on the
    // left.
    float right = text.mesh().vertices()[1].position.x;
    text.gameObject().GetComponent<engine::ui::RectTransform>()->set_size({400, 100});
    text.set_color({0, 1, 0, 1});
    EXPECT_NEAR(text.mesh().vertices()[1].position.x, right + 200, 0.01f);
    EXPECT_EQ(text.mesh().vertices()[1].color, (engine::ui::Rgba8{0, 255, 0, 255}));
}

TEST_F(TextTest, ACopyOfATemplateCarriesItsText) {
    engine::GameObject& canvas = MakeCanvas(scene());
    engine::GameObject& button = scene().CreateTemplate("LevelButton");
    button.AddComponent<engine::ui::RectTransform>().set_size({200, 100});
    engine::GameObject& label = scene().CreateObject("Label", &button);
    label.AddComponent<Text>().set_text("七");
    engine::GameObject& copy = scene().Instantiate(button, &canvas);
    Text* copied = copy.GetComponentInChildren<Text>();
    ASSERT_TRUE(copied);
    // Appending to the copy gives it two glyphs, while the template's label must still hold one:
    // the two do not share their text.
    copied->set_text(copied->text() + "十");
    EXPECT_EQ(copied->layout().glyphCount(), 2);
    EXPECT_EQ(label.GetComponent<Text>()->text(), "七");
}

// A text that fades is laid out and rebuilt every frame: once its lists have grown, that
// allocates nothing, with markup, a line feed, a wrapped line and a shadow in it.
TEST_F(TextTest, ALayoutAndMeshMadeAgainAllocateNothing) {
    engine::GameObject& canvas = MakeCanvas(scene());
    Text& text =
        MakeText(canvas, "微光 <color=#FF000080>雨夜</color>\n他一次次回到你身边，一次又一次",
                 {100, 100}, {400, 300});
    text.gameObject().AddComponent<engine::ui::Shadow>();
    // Asking for mesh() is what forces the rebuild. The shadow's copies come before the element's
    // own vertices, so the last vertex belongs to the text itself, in a glyph outside the colour
    // tag, and carries the text's alpha unchanged.
    const auto drawnAlpha = [&text] { return text.mesh().vertices().back().color.a; };
    // Both alphas used in the loop are laid out once before counting starts, so that the lists
    // have already grown to their full size.
    text.set_color({1, 1, 1, 0.5f});
    drawnAlpha();
    text.set_color({1, 1, 1, 1});
    // The line feed alone makes two lines; a third proves that one was wrapped.
    ASSERT_GT(text.layout().lineCount, 2);
    const int glyphs = text.layout().glyphCount();
    testing_support::AllocationCounter counter;
    if (!counter.counting()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    for (int i = 0; i < 10; ++i) {
        // The alpha was last 1 and the loop starts at 0.5, so each pass is a real change and none
        // can be answered from the kept mesh. Half of 255 is 127.5, which rounds to 128.
        text.set_color({1, 1, 1, i % 2 ? 1.0f : 0.5f});
        EXPECT_EQ(drawnAlpha(), i % 2 ? 255 : 128);
    }
    EXPECT_EQ(counter.allocations(), 0);
    EXPECT_EQ(text.layout().glyphCount(), glyphs);
}

}  // namespace
